#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "exams/fen_lessons.h"

namespace vemor {

namespace {

constexpr int kFenQuestions = 30;

// The shipped layout of a FEN/SBS frequency table, the one definition of its columns.
std::optional<TableLayout> shippedLayout(const QString& table) {
  for (const TableLayout& t : analysisShippedTables(QString::fromUtf16(kVemorDb)))
    if (t.name == table) return t;
  return std::nullopt;
}

bool analyzeFen(AppState& state, bool byGroup) {
  const QString no = examNoToAnalyse(state, ExamType::Fen);
  if (no.isEmpty()) return false;
  const auto results = resultsTableToAnalyse(state, state.mainDb, QStringLiteral("fen"), no);
  if (!results) return false;
  Database& db = *state.mainDb;

  const QString table = byGroup ? QStringLiteral("frekans1F") : QStringLiteral("frekansF");
  if (!byGroup) AddItemIndexColumns(db);
  // An older vemor.mdb without the table gets it as shipped.
  if (!db.tableExists(table))
    if (const auto layout = shippedLayout(table)) db.createTable(*layout);

  // The exam's own counts (the general analysis only) and keys of booklets A and B.
  std::optional<Row> constants;
  if (!byGroup) {
    Table sabit(db, QStringLiteral("sabit1"));
    if (sabit.isOpen()) constants = sabit.seek(QStringLiteral("S_NO"), {no});
  }
  std::optional<Row> keys;
  Table cevap(db, QStringLiteral("Cevap1"));
  if (cevap.isOpen()) keys = cevap.seek(QStringLiteral("S_No"), {no});

  AnalysisDescription desc;
  desc.resultsTable = *results;
  desc.bookletField = QStringLiteral("E_KT");
  desc.groupField = QStringLiteral("E_Grno");
  // Every question handles the lessons in the order of their scores.
  for (const FenLesson& s : fenLessons()) {
    int count = kFenQuestions;
    if (!byGroup) count = constants ? qBound(0, int(constants->number(s.countField)), kFenQuestions) : 0;
    if (count < 1) continue;
    desc.lessons << AnalysisLesson{s.name, s.answers, {}, 0, count};
    // Booklets other than A and B have no key: their rows carry a blank.
    for (const char* b : {"A", "B"})
      desc.bookletLessonKeys[QString::fromLatin1(b)]
          << (keys ? keys->text(s.keyStem + QLatin1String(b)) : QString());
  }
  // New rows start at 0; the sheets have no option E.
  if (byGroup) {
    desc.plans = {{table, RowsPer::GroupAndBooklet, true}};
    desc.quiet = true;
  } else {
    desc.plans = {{table, RowsPer::Booklet, true}};
    desc.orderBy = {QStringLiteral("E_TOPPUAN")};
    desc.percentStatus = kPercentStatus;
  }
  desc.optionE = false;
  desc.blankBookletCountsNothing = true;
  desc.examTypeName = analysisTypeName(ExamType::Fen);
  desc.examNo = no;
  return runAndReport(state, db, desc);
}

}  // namespace

bool AnalyzeFenQuestions(AppState& state) { return analyzeFen(state, false); }
bool AnalyzeFenQuestionsByGroup(AppState& state) { return analyzeFen(state, true); }

void AddItemIndexColumns(Database& mainDb) {
  const QString table = QStringLiteral("frekansF");
  const auto shipped = shippedLayout(table);
  if (!shipped || !mainDb.tableExists(table)) return;
  // The seven columns close the shipped record; a column of the same name keeps its type and data.
  const int plain = frequencyTableLayout(table, false).fields.size();
  for (int i = plain; i < shipped->fields.size(); ++i) mainDb.addField(table, shipped->fields[i]);
}

}  // namespace vemor
