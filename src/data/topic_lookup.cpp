/*
 * Translates between topic codes and names in a table of a database file that is opened anew for
 * each call. Two table shapes are served, and isCatalogue() picks the index and field names for
 * each. Failures and misses alike end in an empty text, so callers cannot tell a missing file from
 * an unknown code.
 */
#include "data/topic_lookup.h"

#include <QDir>

#include "data/database.h"
#include "data/table.h"

namespace vemor {
namespace {

bool isCatalogue(const QString& table) {
  return table == QLatin1String("Konular") || table == QLatin1String("KonularY");
}

}  // namespace

QString lookupTopicName(const QString& folder, const QString& dbFile, const QString& tableName,
                        const QString& code, bool listAll, int fieldIndex) {
  auto db = Database::open(QDir(folder).filePath(dbFile));
  if (!db) return {};
  Table t(*db, tableName);
  if (!t.isOpen() || t.count() == 0) return {};
  const QString ix = isCatalogue(tableName) ? QStringLiteral("E_GrNo") : QStringLiteral("Sec_Kod");
  // Needed before the index is used: rows() would silently fall back to rowid order, and the loop
  // below dereferences the index.
  if (!t.layout().index(ix)) return {};
  if (listAll) {
    if (!t.layout().has("Sec_Kod") || !t.layout().has("Sec_Ad")) return {};
    const auto rows = t.rows(ix);
    QString result;
    bool found = false;
    QString remembered;
    // Index order puts the rows of one code together, so the loop skips to the first match and
    // stops when the code changes. Names "A" and "B" give "A;B;", with the closing semicolon.
    for (const Row& r : rows) {
      if (!found) {
        if (r.text(t.layout().index(ix)->fields.first()).compare(code, Qt::CaseInsensitive) != 0)
          continue;
        found = true;
        remembered = r.text("Sec_Kod");
      }
      // Exact, unlike the search above: a code that differs only in case ends the list.
      if (r.text("Sec_Kod") != remembered) break;
      if (!r.isEmpty("Sec_Ad")) result += r.text("Sec_Ad") + u';';
    }
    return result;
  }
  const auto row = t.seek(ix, {code});
  if (!row) return {};
  if (isCatalogue(tableName)) {
    // Positions 0 and 1 both give the name; from 2 on the field at that position is read, and one
    // past the last field gives an empty text.
    if (fieldIndex < 2) return row->text("E_GrAd");
    const QVariant v = row->value(fieldIndex);
    return v.isNull() ? QString() : v.toString();
  }
  return row->text("Sec_Ad");
}

QString lookupTopicCode(const QString& folder, const QString& dbFile, const QString& tableName,
                        const QString& name) {
  auto db = Database::open(QDir(folder).filePath(dbFile));
  if (!db) return {};
  Table t(*db, tableName);
  if (!t.isOpen()) return {};
  const bool cat = isCatalogue(tableName);
  const QString nameField = cat ? QStringLiteral("E_GrAd") : QStringLiteral("Sec_Ad");
  const QString codeField = cat ? QStringLiteral("E_GrNo") : QStringLiteral("Sec_Kod");
  if (t.layout().fieldIndex(nameField) < 0 || t.layout().fieldIndex(codeField) < 0) return {};
  // Among rows with the same name the one with the lowest rowid supplies the code.
  auto q = db->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                        .arg(quoteIdent(codeField), quoteIdent(nameField), quoteIdent(t.name())),
                    {name});
  if (!q || !q->next()) return {};
  if (q->value(1).isNull() || q->value(1).toString().isEmpty()) return {};
  return q->value(0).toString();
}

}  // namespace vemor
