#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vemor {

class Database;

// Rows for a sheet table: the field names, then the values row after row.
struct SheetRows {
  QStringList fields;
  QList<QString> values;
  int count() const { return fields.isEmpty() ? 0 : int(values.size() / fields.size()); }
  void reserve(int rows) { values.reserve(qsizetype(rows) * fields.size()); }
};

// Empties the sheet table and writes `rows` in one transaction ("" is stored as Null): on any
// failure the table is left exactly as it was. A value longer than its field is refused.
// False with a Turkish message in *error.
bool replaceSheetRows(Database& db, const QString& table, const SheetRows& rows,
                      QString* error = nullptr);

}  // namespace vemor
