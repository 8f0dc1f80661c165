/*
 * Describes the TANI question analysis, whose lessons depend on the exam. The exam's row in sabit7
 * gives the question count of each lesson; lessons with a count enter the description in
 * kAnalysisOrder, and runAndReport then counts them into FrekansY.
 */
#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "exams/tani_lessons.h"

namespace vemor {

namespace {

// Upper limit for a lesson's questions: a stored count of 60 is analysed as 50.
constexpr int kTaniLastQuestion = 50;

// The lessons in the order each question handles them: Mat, Fen, Tür, Sos, Din, Yab. A
// lesson takes part when the exam's own count is at least 1.
constexpr std::array<int, kTaniLessons> kAnalysisOrder = {1, 3, 0, 4, 2, 5};

}  // namespace

bool AnalyzeTaniQuestions(AppState& state) {
  const QString no = examNoToAnalyse(state, ExamType::Tani);
  if (no.isEmpty() || !state.mainDb) return false;
  Database& db = *state.mainDb;
  CreateFrequencyTables(db);
  const auto results = resultsTableToAnalyse(state, &db, QStringLiteral("vem"), no);
  if (!results) return false;

  std::optional<Row> constants;
  Table sabit(db, QStringLiteral("sabit7"));
  if (sabit.isOpen()) constants = sabit.seek(QStringLiteral("S_NO"), {no});

  AnalysisDescription desc;
  desc.resultsTable = *results;
  desc.bookletField = QStringLiteral("E_KT");
  for (int i : kAnalysisOrder) {
    const TaniLesson& l = taniLessons()[i];
    // Without a constants row every count is 0, so the loop skips each lesson and the description
    // is left with none. A stored 40 stays 40.
    const int count = constants ? qMin(kTaniLastQuestion, int(constants->number(l.countField))) : 0;
    if (count < 1) continue;
    desc.lessons << AnalysisLesson{l.shortName, l.answers, l.key, 0, count};
  }
  desc.plans = {{QStringLiteral("FrekansY"), RowsPer::Booklet, true}};
  desc.absentLessonCountsNothing = true;
  desc.percentStatus = kPercentStatus;
  desc.examTypeName = analysisTypeName(ExamType::Tani);
  desc.examNo = no;

  return runAndReport(state, db, desc);
}

}  // namespace vemor
