#include "sheets/sheet_store.h"

#include <sqlite3.h>

#include "data/database.h"
#include "data/statement.h"

namespace vemor {

SheetTableWriter::SheetTableWriter(Database& db, const QString& table, const QStringList& fields)
    : db_(db), table_(table), fields_(fields) {
  const auto layout = db.layout(table);
  if (!layout) {
    fail(QStringLiteral("%1 tablosu açılamadı.").arg(table));
    return;
  }
  QStringList columns, marks;
  for (const QString& f : fields) {
    const int i = layout->fieldIndex(f);
    if (i < 0) {
      fail(QStringLiteral("%1 tablosunda %2 alanı yok.").arg(table, f));
      return;
    }
    sizes_ << (layout->fields[i].type == FieldType::Text ? layout->fields[i].size : 0);
    columns << quoteIdent(layout->fields[i].name);
    marks << QStringLiteral("?");
  }
  utf8_.resize(size_t(sizes_.size()));
  sqlite3* h = db.handle();
  if (!h) {
    fail(QStringLiteral("%1 tablosu açılamadı.").arg(table));
    return;
  }
  settings_ = new BulkWriteSettings(db);
  tx_ = new Transaction(db);
  if (!tx_->ok()) {
    fail(databaseErrorText(db.lastError()));
    return;
  }
  QString why;
  if (!db.exec(QStringLiteral("DELETE FROM ") + quoteIdent(table), {}, &why)) {
    fail(why);
    return;
  }
  const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteIdent(table), columns.join(u','), marks.join(u','))
                             .toUtf8();
  if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st_, nullptr) != SQLITE_OK)
    fail(databaseErrorText(QString::fromUtf8(sqlite3_errmsg(h))));
}

SheetTableWriter::~SheetTableWriter() {
  if (st_) sqlite3_finalize(st_);
  delete tx_;  // rolls back unless committed
  delete settings_;  // once the transaction has ended
}

bool SheetTableWriter::fail(const QString& why) {
  if (error_.isEmpty()) error_ = why;
  return false;
}

bool SheetTableWriter::add(const QStringView* values) {
  if (!ok() || !st_) return false;
  for (int c = 0; c < sizes_.size(); ++c) {
    const QStringView v = values[c];
    if (v.isEmpty()) {
      sqlite3_bind_null(st_, c + 1);
      continue;
    }
    if (sizes_[c] > 0 && v.size() > sizes_[c])
      return fail(QStringLiteral("%1 alanı: değer %2 karakterden uzun.")
                      .arg(fields_[c]).arg(sizes_[c]));
    bindUtf8(st_, c + 1, v, utf8_[size_t(c)]);
  }
  const int rc = sqlite3_step(st_);
  sqlite3_reset(st_);
  if (rc != SQLITE_DONE) return fail(databaseErrorText(QString::fromUtf8(sqlite3_errmsg(db_.handle()))));
  return true;
}

bool SheetTableWriter::commit() {
  if (!ok() || !tx_) return false;
  sqlite3_finalize(st_);
  st_ = nullptr;
  if (!tx_->commit()) return fail(databaseErrorText(db_.lastError()));
  return true;
}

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
