#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "data/bulk_write.h"

namespace vemor {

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

  bool ok() const { return write_.ok(); }
  QString error() const { return write_.error(); }
  // One row, a value per field; the texts need only live for the call.
  bool add(const QStringView* values);
  bool commit();

 private:
  ResultsWrite write_;  // a whole data file's rows in one transaction
  BulkRows rows_;
  int fieldCount_;
};

// Empties the sheet table and writes `rows` through a SheetTableWriter. False with a Turkish
// message in *error.
bool replaceSheetRows(Database& db, const QString& table, const SheetRows& rows,
                      QString* error = nullptr);

}  // namespace vemor
