#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"

namespace vemor {

namespace {

constexpr int kTaniLastQuestion = 50;

// The lessons in the order each question handles them; a lesson takes part when the exam's
// own count is at least 1.
struct TaniLesson {
  const char* label;
  const char* answers;
  const char* key;
  const char* count;
};
constexpr TaniLesson kTaniLessons[] = {
    {"Matematik", "E_CEVMAT", "DMAT", "MatSS"}, {"Fen", "E_CEVFEN", "DFEN", "FenSS"},
    {"Türkçe", "E_CEVTUR", "DTUR", "TurSS"},     {"TC İnk", "E_CEVSOS", "DSOS", "SosSS"},
    {"Din", "E_CEV5", "DCE5", "Ce5SS"},          {"Yab. Dil", "E_CEV6", "DCE6", "Ce6SS"},
};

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
  for (const TaniLesson& l : kTaniLessons) {
    const int count = constants ? qMin(kTaniLastQuestion, int(constants->number(QString::fromLatin1(l.count)))) : 0;
    if (count < 1) continue;
    desc.lessons << AnalysisLesson{QString::fromUtf8(l.label), QString::fromLatin1(l.answers),
                                   QString::fromLatin1(l.key), 0, count};
  }
  desc.plans = {{QStringLiteral("FrekansY"), RowsPer::Booklet, true}};
  desc.absentLessonCountsNothing = true;
  desc.percentStatus = kPercentStatus;
  desc.examTypeName = analysisTypeName(ExamType::Tani);
  desc.examNo = no;

  return runAndReport(state, db, desc);
}

}  // namespace vemor
