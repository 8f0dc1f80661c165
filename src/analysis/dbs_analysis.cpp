/*
 * Runs the question analysis of one DBS exam, either over all students or by group. The exam
 * number and the results table are checked first; then the exam's question count, lesson label,
 * keys and booklet numbering are read and handed over in one description to runAndReport. Each run
 * fills two tables, one that keeps the booklets apart and one that joins them on the questions of
 * booklet A.
 */
#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"

namespace vemor {

namespace {

// The exam's own count, lesson label and keys (never the program-wide copies).
struct DbsExamRows {
  // Stays 0 when sabit has no row for the exam; the numbering is then not read and the lesson has
  // no questions to count.
  int questions = 0;
  QString label;
  QHash<QString, QString> keys;
  QHash<QString, QVector<int>> numbers;  // booklet B to E -> per booklet-A question
};

DbsExamRows readExamRows(Database& db, const QString& examNo) {
  DbsExamRows out;
  Table constants(db, QStringLiteral("sabit"));
  if (constants.isOpen())
    if (auto row = constants.seek(QStringLiteral("S_NO"), {examNo})) {
      out.questions = qMax(0, int(row->number(QStringLiteral("SosSS"))));
      const QString first = row->text(QStringLiteral("Ders1"));
      // An empty Ders1 leaves the label empty even when Ders2 has text.
      if (!first.isEmpty()) out.label = (first + row->text(QStringLiteral("Ders2"))).left(15);
    }
  Table keys(db, QStringLiteral("Cevap"));
  if (keys.isOpen())
    if (auto row = keys.seek(QStringLiteral("S_No"), {examNo})) {
      const char* fields[] = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"};
      // The letters run on from A, so the sixth field, sozel_a1, is the key of booklet "F".
      for (int b = 0; b < 6; ++b)
        out.keys.insert(QString(QChar(u'A' + b)), row->text(QString::fromLatin1(fields[b])));
    }
  if (out.questions == 0 || !db.tableExists(QStringLiteral("PuanTablo"))) return out;
  // A booklet-A question finds the first points row of the exam with its number in column A.
  auto q = db.exec(QStringLiteral("SELECT A, B, C, D, E FROM PuanTablo WHERE s_no = ? ORDER BY rowid"), {examNo});
  QHash<QString, QVector<int>> byA;
  while (q && q->next()) {
    const QString a = q->value(0).toString();
    if (byA.contains(a)) continue;
    QVector<int> n;
    for (int c = 1; c <= 4; ++c) n << int(numericValue(q->value(c).toString()));
    byA.insert(a, n);
  }
  for (int b = 0; b < 4; ++b) {
    QVector<int> numbers(out.questions, 0);
    // Entry a - 1 belongs to booklet-A question a. The look-up compares text, so question 7 finds
    // "7" but not "07"; a question that is not found gets 0, which means no counterpart.
    for (int a = 1; a <= out.questions; ++a) numbers[a - 1] = byA.value(QString::number(a), {0, 0, 0, 0})[b];
    out.numbers.insert(QString(QChar(u'B' + b)), numbers);
  }
  return out;
}

bool analyzeDbs(AppState& state, bool byGroup) {
  const QString no = examNoToAnalyse(state, ExamType::Dbs);
  if (no.isEmpty()) return false;
  const auto results = resultsTableToAnalyse(state, state.dbsDb, QStringLiteral("oss"), no);
  if (!results) return false;
  Database& db = *state.dbsDb;
  const DbsExamRows exam = readExamRows(db, no);

  AnalysisDescription desc;
  desc.resultsTable = *results;
  desc.bookletField = QStringLiteral("E_KT");
  desc.groupField = QStringLiteral("E_Grno");
  if (byGroup) desc.orderBy = {QStringLiteral("E_Grno"), QStringLiteral("E_DERNO")};
  // The empty third value means the lesson has no key field in the results table, so the keys come
  // from bookletKeys by booklet letter.
  desc.lessons = {{exam.label, QStringLiteral("E_CEVSOS"), {}, 0, exam.questions}};
  if (byGroup) {
    desc.plans = {{QStringLiteral("frekans1"), RowsPer::GroupAndBooklet, false},
                  {QStringLiteral("Frekans3"), RowsPer::Group, true}};
  } else {
    desc.plans = {{QStringLiteral("Frekans"), RowsPer::Booklet, false},
                  {QStringLiteral("Frekans2"), RowsPer::All, true}};
    desc.percentStatus = kPercentStatus;
  }
  desc.bookletKeys = exam.keys;
  desc.bookletNumbers = exam.numbers;
  desc.blankBookletCountsNothing = true;
  desc.examTypeName = analysisTypeName(ExamType::Dbs);
  desc.examNo = no;

  return runAndReport(state, db, desc);
}

}  // namespace

bool AnalyzeDbsQuestions(AppState& state) { return analyzeDbs(state, false); }
bool AnalyzeDbsQuestionsByGroup(AppState& state) { return analyzeDbs(state, true); }

}  // namespace vemor
