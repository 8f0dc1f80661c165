#include "sheets/sheet_store.h"

#include "data/database.h"

namespace vemor {

// The rows' statement is ready before the table is emptied, so that a missing table or field
// is named before anything changes.
SheetTableWriter::SheetTableWriter(Database& db, const QString& table, const QStringList& fields)
    : write_(db),
      rows_(write_, table, fields, BulkRows::LongTexts::Refused),
      fieldCount_(int(fields.size())) {
  if (rows_.ok()) write_.clear(table);
}

SheetTableWriter::~SheetTableWriter() = default;

bool SheetTableWriter::add(const QStringView* values) {
  if (!ok() || !rows_.ok()) return false;
  for (int c = 0; c < fieldCount_; ++c) rows_.text(c, values[c]);
  return rows_.add();
}

bool SheetTableWriter::commit() { return rows_.ok() && write_.commit(); }

bool replaceSheetRows(Database& db, const QString& table, const SheetRows& rows, QString* error) {
  SheetTableWriter w(db, table, rows.fields);
  QList<QStringView> views(rows.fields.size());
  for (int r = 0, n = rows.count(); r < n && w.ok(); ++r) {
    for (int c = 0; c < views.size(); ++c) views[c] = rows.values[r * views.size() + c];
    w.add(views.constData());
  }
  if (w.commit()) return true;
  if (error) *error = w.error();
  return false;
}

}  // namespace vemor
