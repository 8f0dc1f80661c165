/*
 * Opens the two databases the mail window works on and reads the lists it offers from them: the
 * other exams and the students with results. The opened connections are handed over together with
 * the results table's name and row count, and the list functions then take the main database as an
 * argument.
 */
#include "mail/mail_tables.h"

#include <QDir>

#include "base/app_state.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "data/table.h"

namespace vemor {

std::optional<MailTables> openMailTables(const AppState& state) {
  const auto name = perExamTable(QStringLiteral("fen"), state.examNo(ExamType::Fen));
  if (!name) return std::nullopt;
  const QDir folder(state.programFolder);
  MailTables t;
  t.resultsTable = *name;
  t.mainDb = Database::open(folder.filePath(QStringLiteral("vemor.mdb")));
  t.parentsDb = Database::open(folder.filePath(QStringLiteral("veli.mdb")));
  // The null checks come first, as the table checks go through both pointers. One missing table is
  // enough to give up.
  if (!t.mainDb || !t.parentsDb || !t.mainDb->tableExists(t.resultsTable) ||
      !t.mainDb->tableExists(QStringLiteral("sabit1")) || !t.parentsDb->tableExists(QStringLiteral("Veli")))
    return std::nullopt;
  t.resultCount = Table(*t.mainDb, t.resultsTable).count();
  return t;
}

QList<RegisterExam> otherExamsByDate(Database& mainDb, const QString& currentExamNo, int atMost) {
  QList<RegisterExam> exams;
  const Table register_(mainDb, QStringLiteral("sabit1"));
  for (const Row& r : register_.rows(QStringLiteral("TARIH"))) {
    const QString no = r.text(QStringLiteral("S_No"));
    if (no.isEmpty() || no == currentExamNo) continue;
    // Eight blanks stand in for a missing date.
    const QString date = r.isEmpty(QStringLiteral("tarih")) ? QString(8, u' ')
                                                           : turkishDateText(r.value(QStringLiteral("tarih")));
    // Numbers are padded to four places so the dates line up: "12" becomes "  12", then two spaces
    // and the date.
    exams << RegisterExam{no, no.rightJustified(4) + QStringLiteral("  ") + date};
    // Skipped rows don't count towards the limit.
    if (exams.size() == atMost) break;
  }
  return exams;
}

QList<ResultStudent> resultStudents(Database& mainDb, const QString& resultsTable) {
  QList<ResultStudent> students;
  const Table results(mainDb, resultsTable);
  for (const Row& r : results.rows(QStringLiteral("E_DERNO")))
    students << ResultStudent{r.text(QStringLiteral("E_DERNO")), r.text(QStringLiteral("E_Adi"))};
  return students;
}

}  // namespace vemor
