/*
 * Decides which registers an LYS exam can be linked to, lists their rows, and resolves a picked or
 * typed text to an exam number. Each list carries a pointer to the AppState member its number
 * belongs in, so the result can be stored without another switch over the exam type.
 */
#include "constants/related_exams.h"

#include "base/app_state.h"
#include "constants/constants_rules.h"
#include "data/exam_tables.h"

namespace vemor {

QList<RelatedExamList> relatedExamLists(ExamType lysType) {
  const RelatedExamList ygs{QStringLiteral("YGS"), QStringLiteral("sabit2"), &AppState::linkedYgsExamNo};
  const RelatedExamList lys1{QStringLiteral("LYS1"), QStringLiteral("sabit3"), &AppState::linkedLys1ExamNo};
  const RelatedExamList lys2{QStringLiteral("LYS2"), QStringLiteral("sabit4"), &AppState::linkedLys2ExamNo};
  const RelatedExamList lys3{QStringLiteral("LYS3"), QStringLiteral("sabit5"), &AppState::linkedLys3ExamNo};
  const RelatedExamList lys4{QStringLiteral("LYS4"), QStringLiteral("sabit6"), &AppState::linkedLys4ExamNo};
  // The LYS links are mutual: Lys1 pairs with Lys2 and Lys3, and Lys3 with Lys4. A new pair has to
  // be entered in both cases.
  switch (lysType) {
    case ExamType::Lys1: return {ygs, lys2, lys3};
    case ExamType::Lys2: return {ygs, lys1};
    case ExamType::Lys3: return {ygs, lys1, lys4};
    case ExamType::Lys4: return {ygs, lys3};
    default: return {};
  }
}

QString relatedExamEntry(const Row& row) {
  const QString no = row.text(QStringLiteral("S_No"));
  // "7" is padded with three blanks and a longer number is cut to four characters, so what follows
  // starts at the same position.
  QString text = no.size() >= 4 ? no.left(4) : no.leftJustified(4, u' ');
  if (!row.isEmpty(QStringLiteral("tarih")))
    text += QStringLiteral("  - ") + turkishDateText(row.value(QStringLiteral("tarih")));
  if (!row.isEmpty(QStringLiteral("Aciklama")))
    text += QStringLiteral("  ") + row.text(QStringLiteral("Aciklama"));
  return text;
}

QList<RelatedExamEntry> relatedExamEntries(Database& db, const QString& table) {
  QList<RelatedExamEntry> out;
  Table t(db, table);
  // The number is kept trimmed beside the text, so a picked entry needs no parsing.
  for (const Row& r : t.rows(QStringLiteral("TARIH")))
    if (!r.isEmpty(QStringLiteral("S_No")))
      out.append({relatedExamEntry(r), r.text(QStringLiteral("S_No")).trimmed()});
  return out;
}

// Three outcomes must be kept apart: nullopt is a refusal, an empty string means no link, and
// other text is the link.
std::optional<QString> resolveRelatedExam(Database* db, const RelatedExamList& list, bool firstList,
                                          const QString& text, const std::optional<QString>& picked,
                                          QString* message) {
  if (picked) return picked;
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return QString();
  if (firstList && typed.startsWith(QStringLiteral("Veri"))) return kStudentTableLink;
  const auto no = validExamNo(typed);
  if (!no) {
    if (message) *message = QStringLiteral("%1: %2").arg(list.title, kExamNoMessage);
    return std::nullopt;
  }
  // Without a database a typed number is refused as if its row were missing.
  if (!db || !Table(*db, list.table).seek(QStringLiteral("S_NO"), {*no})) {
    if (message)
      *message = QStringLiteral("%1 listesine yazılan %2 numaralı sınavın sabit değerleri girilmemiş.")
                     .arg(list.title, *no);
    return std::nullopt;
  }
  return no;
}

}  // namespace vemor
