#include "sheets/sheet_store.h"

#include <sqlite3.h>

#include "data/database.h"

namespace vemor {

bool replaceSheetRows(Database& db, const QString& table, const SheetRows& rows, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const auto layout = db.layout(table);
  if (!layout) return fail(QStringLiteral("%1 tablosu açılamadı.").arg(table));
  QList<int> sizes;
  QStringList columns, marks;
  for (const QString& f : rows.fields) {
    const int i = layout->fieldIndex(f);
    if (i < 0) return fail(QStringLiteral("%1 tablosunda %2 alanı yok.").arg(table, f));
    sizes << (layout->fields[i].type == FieldType::Text ? layout->fields[i].size : 0);
    columns << quoteIdent(layout->fields[i].name);
    marks << QStringLiteral("?");
  }
  sqlite3* h = db.handle();
  if (!h) return fail(QStringLiteral("%1 tablosu açılamadı.").arg(table));

  Transaction tx(db);
  if (!tx.ok()) return fail(databaseErrorText(db.lastError()));
  if (!db.exec(QStringLiteral("DELETE FROM ") + quoteIdent(table), {}, error)) return false;

  const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteIdent(table), columns.join(u','), marks.join(u','))
                             .toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
    return fail(databaseErrorText(QString::fromUtf8(sqlite3_errmsg(h))));
  const int width = int(rows.fields.size());
  const QString* v = rows.values.constData();
  for (int r = 0, n = rows.count(); r < n; ++r) {
    for (int c = 0; c < width; ++c, ++v) {
      if (v->isEmpty()) {
        sqlite3_bind_null(st, c + 1);
        continue;
      }
      if (sizes[c] > 0 && v->size() > sizes[c]) {
        sqlite3_finalize(st);
        return fail(QStringLiteral("%1 alanı: değer %2 karakterden uzun.")
                        .arg(rows.fields[c]).arg(sizes[c]));
      }
      sqlite3_bind_text16(st, c + 1, v->utf16(), int(v->size() * sizeof(char16_t)), SQLITE_STATIC);
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      const QString why = QString::fromUtf8(sqlite3_errmsg(h));
      sqlite3_finalize(st);
      return fail(databaseErrorText(why));
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (!tx.commit()) return fail(databaseErrorText(db.lastError()));
  return true;
}

}  // namespace vemor
