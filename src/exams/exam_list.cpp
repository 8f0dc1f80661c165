/*
 * Builds the texts of the exam lists from the rows of a type's constants table, read along TARIH.
 * A database that is not open or a table that is missing gives an empty list, not an error. Each
 * entry carries the trimmed number beside its text.
 */
#include "exams/exam_list.h"

#include "base/app_state.h"
#include "exams/exam_record.h"
#include "exams/exam_types.h"

namespace vemor {
namespace {

QList<Row> registerRows(const AppState& state, ExamType type) {
  Database* db = examDatabase(state, type);
  if (!db) return {};
  const Table t(*db, examTypeInfo(type).constantsTable);
  return t.isOpen() ? t.rows(QStringLiteral("TARIH")) : QList<Row>();
}

// The blanks after the number keep the first four characters free of anything else, as
// chooseSecondDbsExam cuts them: a row 52 gives "52  " and then 52.
QString dbsEntryText(const Row& r) {
  return r.text("S_No") + QStringLiteral("       - ") + r.text("Ders8");
}

}  // namespace

QList<ExamListEntry> examList(const AppState& state, ExamType type) {
  QList<ExamListEntry> out;
  const ExamTypeInfo& info = examTypeInfo(type);
  for (const Row& r : registerRows(state, type)) {
    if (isEmptyField(r, "S_No")) continue;
    const QString no = r.text("S_No");
    QString text;
    if (type == ExamType::Dbs) {
      text = dbsEntryText(r);
    } else {
      // Cut or padded to four characters, so the date starts at the same position in each entry.
      text = no.left(4).leftJustified(4);
      if (!isEmptyField(r, "tarih")) text += QStringLiteral("  - ") + fieldAsText(r, "tarih");
      if (!isEmptyField(r, info.descriptionField))
        text += QStringLiteral("  ") + r.text(info.descriptionField);
    }
    out.append({text, no.trimmed()});
  }
  return out;
}

QList<ExamListEntry> secondDbsExamList(const AppState& state) {
  QList<ExamListEntry> out;
  const QString current = state.examNo(ExamType::Dbs).trimmed();
  for (const Row& r : registerRows(state, ExamType::Dbs)) {
    const QString no = r.text("S_No").trimmed();
    // Both sides are trimmed, so stray blanks cannot let the current exam into its own list of
    // partners.
    if (no.isEmpty() || no == current) continue;
    out.append({dbsEntryText(r), no});
  }
  return out;
}

}  // namespace vemor
