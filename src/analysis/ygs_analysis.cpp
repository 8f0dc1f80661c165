#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "data/database.h"

namespace vemor {

namespace {

// Four lessons of 40 questions in two marks texts; the second lesson of a text starts at
// position 51, where the YGS evaluation keeps it.
QList<AnalysisLesson> fourLessons() {
  const QString say = QStringLiteral("C_Say1"), sayKey = QStringLiteral("D_Say1");
  const QString soz = QStringLiteral("C_Soz1"), sozKey = QStringLiteral("D_Soz1");
  return {{QStringLiteral("Matematik"), say, sayKey, 0, 40},
          {QStringLiteral("Fen"), say, sayKey, 50, 40},
          {QStringLiteral("Türkçe"), soz, sozKey, 0, 40},
          {QStringLiteral("Sosyal"), soz, sozKey, 50, 40}};
}

// `type`'s results table prefix + number into FrekansY (per booklet) or Frekans1Y (per group
// and booklet); new rows start at 0.
bool analyzeFourLessons(AppState& state, ExamType type, const QString& prefix, const QString& bookletField,
                        bool byGroup) {
  const QString no = examNoToAnalyse(state, type);
  if (no.isEmpty() || !state.mainDb) return false;
  Database& db = *state.mainDb;
  CreateFrequencyTables(db);
  const auto results = resultsTableToAnalyse(state, &db, prefix, no);
  if (!results) return false;

  AnalysisDescription desc;
  desc.resultsTable = *results;
  desc.bookletField = bookletField;
  desc.groupField = QStringLiteral("Grno");
  desc.lessons = fourLessons();
  if (byGroup) {
    desc.plans = {{QStringLiteral("Frekans1Y"), RowsPer::GroupAndBooklet, true}};
  } else {
    desc.plans = {{QStringLiteral("FrekansY"), RowsPer::Booklet, true}};
    desc.percentStatus = kPercentStatus;
  }
  desc.blankBookletCountsNothing = true;
  desc.examTypeName = analysisTypeName(type);
  desc.examNo = no;
  return runAndReport(state, db, desc);
}

}  // namespace

bool AnalyzeYgsQuestions(AppState& state) {
  return analyzeFourLessons(state, ExamType::Ygs, QStringLiteral("ygs"), QStringLiteral("KT"), false);
}

bool AnalyzeYgsQuestionsByGroup(AppState& state) {
  return analyzeFourLessons(state, ExamType::Ygs, QStringLiteral("ygs"), QStringLiteral("KT"), true);
}

bool AnalyzeFourLessonTaniQuestions(AppState& state) {
  return analyzeFourLessons(state, ExamType::Tani, QStringLiteral("vemor"), QStringLiteral("Kt"), false);
}

}  // namespace vemor
