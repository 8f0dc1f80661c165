/*
 * Turns the rows of the sabit1 table into text lines, walking them by TARIH until 50 have been
 * kept; skipped rows do not count.
 */
#include "reports/detailed_card.h"

#include "base/turkish.h"
#include "data/table.h"

namespace vemor {

QStringList earlierFenSbsExams(Database& mainDb, const QString& currentExamNo) {
  constexpr int kMostEntries = 50;
  QStringList entries;
  const Table register_(mainDb, QStringLiteral("sabit1"));
  if (!register_.isOpen()) return entries;
  const QString current = currentExamNo.trimmed();
  for (const Row& r : register_.rows(QStringLiteral("TARIH"))) {
    const QString no = r.text(QStringLiteral("S_No")).trimmed();
    if (no.isEmpty() || no == current) continue;
    const QString date = turkishDateText(r.value(QStringLiteral("tarih")));
    // Padding does not cut: 12 gets two leading blanks, while a five-digit number pushes its date
    // one place right.
    entries << no.rightJustified(4, u' ') + QStringLiteral("  ") + (date.isEmpty() ? QString(8, u' ') : date);
    if (entries.size() == kMostEntries) break;
  }
  return entries;
}

}  // namespace vemor
