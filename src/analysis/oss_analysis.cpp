/*
 * Describes the ÖSS question analysis and hands it to the shared counter. Both public commands go
 * through analyzeOss, which checks the exam number, then the results table, and only then fills an
 * AnalysisDescription with the four parts and one frequency table. The byGroup flag picks that
 * table and how its rows are keyed, and the result is true only when runAndReport stored the
 * analysis.
 */
#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "data/database.h"

namespace vemor {

namespace {

// Four parts of 60 questions; each student's row carries his booklet's key of every part.
QList<AnalysisLesson> ossParts() {
  // Offset 0 throughout, because each part has its own marks field and key field and shares no
  // text.
  return {{QStringLiteral("Sözel - 1"), QStringLiteral("C_Soz1"), QStringLiteral("D_Soz1"), 0, 60},
          {QStringLiteral("Sayısal - 1"), QStringLiteral("C_Say1"), QStringLiteral("D_Say1"), 0, 60},
          {QStringLiteral("Sözel - 2"), QStringLiteral("C_Soz2"), QStringLiteral("D_Soz2"), 0, 60},
          {QStringLiteral("Sayısal - 2"), QStringLiteral("C_Say2"), QStringLiteral("D_Say2"), 0, 60}};
}

bool analyzeOss(AppState& state, bool byGroup) {
  const QString no = examNoToAnalyse(state, ExamType::Oss);
  if (no.isEmpty()) return false;
  const auto results = resultsTableToAnalyse(state, state.mainDb, QStringLiteral("oss"), no);
  // The check has already told the user why, so nothing more is shown here.
  if (!results) return false;

  AnalysisDescription desc;
  desc.resultsTable = *results;
  desc.bookletField = QStringLiteral("KT");
  desc.groupField = QStringLiteral("Grno");
  desc.lessons = ossParts();
  // A count nobody raised stays empty.
  if (byGroup) {
    desc.plans = {{QStringLiteral("frekans1"), RowsPer::GroupAndBooklet, false}};
  } else {
    desc.plans = {{QStringLiteral("Frekans"), RowsPer::Booklet, false}};
    desc.percentStatus = kPercentStatus;
  }
  desc.blankBookletCountsNothing = true;
  desc.examTypeName = analysisTypeName(ExamType::Oss);
  desc.examNo = no;
  return runAndReport(state, *state.mainDb, desc);
}

}  // namespace

bool AnalyzeOssQuestions(AppState& state) { return analyzeOss(state, false); }
bool AnalyzeOssQuestionsByGroup(AppState& state) { return analyzeOss(state, true); }

}  // namespace vemor
