#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace vemor {

class Database;
class Transaction;
class BulkWriteSettings;

// Rows for a sheet table: the field names, then the values row after row.
struct SheetRows {
  QStringList fields;
  QList<QString> values;
  int count() const { return fields.isEmpty() ? 0 : int(values.size() / fields.size()); }
  void reserve(int rows) { values.reserve(qsizetype(rows) * fields.size()); }
};

// Writes a sheet table afresh in one transaction: the table is emptied when the writer opens
// and the rows land only with commit(); a writer dropped before that leaves the table exactly
// as it was. "" is stored as Null; a value longer than its field is refused.
class SheetTableWriter {
 public:
  SheetTableWriter(Database& db, const QString& table, const QStringList& fields);
  ~SheetTableWriter();
  SheetTableWriter(const SheetTableWriter&) = delete;
  SheetTableWriter& operator=(const SheetTableWriter&) = delete;

  bool ok() const { return error_.isEmpty(); }
  QString error() const { return error_; }
  // One row, a value per field; the texts need only live for the call.
  bool add(const QStringView* values);
  bool commit();

 private:
  bool fail(const QString& why);

  Database& db_;
  QString table_;
  QStringList fields_;
  QList<int> sizes_;
  BulkWriteSettings* settings_ = nullptr;  // a whole data file's rows in one transaction
  Transaction* tx_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
  std::vector<std::string> utf8_;  // the bound texts, one buffer per field
  QString error_;
};

// Empties the sheet table and writes `rows` through a SheetTableWriter. False with a Turkish
// message in *error.
bool replaceSheetRows(Database& db, const QString& table, const SheetRows& rows,
                      QString* error = nullptr);

}  // namespace vemor
