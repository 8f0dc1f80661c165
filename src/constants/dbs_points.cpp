/*
 * Holds one exam's PuanTablo rows in memory, sorted by a chosen booklet's numbers, and writes
 * single-cell edits through to the table. load() has to run before cell() or setCell(), because
 * both index the list it fills.
 */
#include "constants/dbs_points.h"

#include <algorithm>
#include <limits>

#include "base/messages.h"
#include "base/numbers.h"

namespace vemor {

DbsPointRows::DbsPointRows(Database& dbs, const QString& examNo)
    : table_(dbs, QStringLiteral("PuanTablo")), examNo_(examNo) {}

void DbsPointRows::load(QChar letter) {
  rows_ = table_.seekAll(QStringLiteral("s_no"), {examNo_});
  const QString column(letter);
  // Minus infinity sorts below every number, which puts empty cells first. Comparing numbers keeps
  // "9" ahead of "10", which text order would reverse.
  auto key = [&](const Row& r) {
    return r.isEmpty(column) ? -std::numeric_limits<double>::infinity() : numericValue(r.text(column));
  };
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](const Row& a, const Row& b) { return key(a) < key(b); });
}

QString DbsPointRows::cell(int row, int column) const {
  return rows_.at(row).text(kColumns.at(column));
}

bool DbsPointRows::setCell(int row, int column, const QString& value, QString* message) {
  const QString field = kColumns.at(column);
  if (value.isEmpty() && (field == u"A" || field == u"s_no")) {
    if (message) *message = QStringLiteral("%1 sütunu boş bırakılamaz.").arg(field);
    return false;
  }
  if (value.size() > 4) {
    if (message) *message = QStringLiteral("%1 sütununa en çok 4 karakter yazılabilir.").arg(field);
    return false;
  }
  // The edit goes into a copy, so rows_ changes only after the table has accepted it. The list is
  // not sorted again here.
  Row changed = rows_.at(row);
  changed.set(field, value);
  QString error;
  if (!table_.update(changed, &error)) {
    if (message)
      *message = QStringLiteral("Puan tablosuna yazılamadı.") + kLineBreak +
                 (error.isEmpty() ? databaseErrorText(table_.database()->lastError()) : error);
    return false;
  }
  rows_[row] = changed;
  return true;
}

}  // namespace vemor
