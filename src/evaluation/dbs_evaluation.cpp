/*
 * Runs the DBS evaluation as a set of steps for the shared runner. dbsPlan gives the order of the
 * steps and makes a DbsRun, whose overrides do the work: constants and keys fill exam_, prepare
 * loads points, topics and names and sizes the buffers, score fills results_, topics_ and
 * ranking_, and the row methods write them out. A sheet keeps one index throughout, shared by
 * sheets_, results_ and the ranking, so the three must stay in the same order.
 */
#include "evaluation/dbs_evaluation.h"

#include <algorithm>
#include <array>

#include "base/app_state.h"
#include "base/numbers.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/student_register.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/dbs_scoring.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"

namespace vemor {
namespace {

class DbsRun : public ExamRun {
 public:
  void readConstants(const Row& row, ConstantsCheck& check) override {
    readDbsConstants(row, check, &exam_);
    // An empty Ders1 leaves the whole name empty, even when Ders2 has text.
    lessonNames_ = row.isEmpty("Ders1") ? QString() : row.text("Ders1") + row.text("Ders2");
  }
  void keepConstants(AppState& state) override {
    state.wrongPerRightDivisor = exam_.divisor;
    // The lesson name is kept in two halves; the headers print it whole.
    state.dbsLessonNames = lessonNames_;
    state.dbsUsesScoreTable = exam_.usePoints;
  }
  std::optional<QString> takeKeys(const Row& keyRow) override {
    // The keys are stored before they are checked, so on a fault exam_ already holds the refused
    // ones; the returned text names booklet and question.
    exam_.setKeys(keyRow);
    return dbsKeyFault(exam_);
  }

  void prepare(RunContext& run) override {
    examNo_ = run.examNo;
    if (exam_.usePoints) loadDbsPoints(run.db, run.examNo, &exam_);
    map_ = loadDbsTopicMap(run.db, run.examNo);
    if (run.state.settings.namesFromStudentTable) names_ = StudentRegister::load(&run.db);
    fromRegister_ = run.state.settings.namesFromStudentTable;
    makeRanking(dbsResultsPlan());
    // score and writeRow index results_ by sheet, so it gets its full size here, before either
    // runs.
    results_.resize(sheetCount());
    topics_ = TopicResults(int(map_.codes.size()));
    topics_.reserve(sheetCount());
    repeated_.reserve(sheetCount());
  }
  // Scores, topic rows and the ranking's scores and groups of every sheet, in sheet order.
  void score(std::atomic<int>& scored, const std::stop_token&) override {
    // The marks table is worked out from the keys and the question count, so both must be final by
    // now.
    const DbsMarks marks(exam_);
    for (int i = 0, n = sheetCount(); i < n; ++i) {
      const HeldSheets::Sheet s = sheets_.sheet(i);
      DbsResult& r = results_[size_t(i)];
      scoreDbsSheet(exam_, marks, s[kDbsBooklet], s[kDbsAnswers], map_, topics_, &r);
      r.name = s[kDbsName].toString();
      if (fromRegister_) {
        // The register is asked by group and number; without a match the name read from the sheet
        // stays.
        const QString found = names_.nameOf(s[kDbsGroup].toString(), s[kDbsNumber].toString());
        if (!found.isEmpty()) r.name = found;
      }
      // Sheets with the same number add into the same topic rows.
      topics_.endSheet(s[kDbsNumber].toString());
      // The score must be in `r` before this call, since the plan reads the ranked score through
      // the row built here.
      dbsResultsPlan().rankScoresOf({examNo_, s, r, exam_.keys[r.booklet], ranking_, i}, ranking_);
      ranking_.setGroup(i, s[kDbsGroup]);
      // Stored after the sheet is finished. Relaxed order makes this a bare count: seeing it does
      // not promise a reader that the sheet's results are visible.
      scored.store(i + 1, std::memory_order_relaxed);
    }
  }
  const SheetTable& sheetTable() const override { return sheet_tables::dbsOSGECICI; }
  void inSheetOrder(int i) override { repeated_.add(sheets_.value(i, kDbsNumber)); }
  bool clearTables(RunContext& run, ResultsWrite& w) override {
    const QString madde = *perExamTable(QStringLiteral("Madde"), run.examNo);
    // The topic rows come first; if replacing them fails, the results table is not recreated.
    return w.replaceRows(topicResultsLayout(madde)) && w.recreate(dbsResultsLayout(run.resultsTable));
  }
  QList<RankWalk> walks() const override { return dbsResultsPlan().rankWalks(); }
  bool ranksSideBySide() const override { return false; }

  bool openRows(RunContext& run, ResultsWrite& w) override {
    rows_.emplace(dbsResultsPlan(), w, run.resultsTable);
    return rows_->ok();
  }
  bool writeRow(RunContext& run, int i, int) override {
    const DbsResult& r = results_[size_t(i)];
    const HeldSheets::Sheet s = sheets_.sheet(i);
    if (!rows_->add({examNo_, s, r, exam_.keys[r.booklet], ranking_, i})) return false;
    run.progress.yield();
    return true;
  }
  bool afterRows(RunContext& run, ResultsWrite& w) override {
    // Ends the use of the row writer from openRows before the topic rows go through the same
    // ResultsWrite.
    rows_.reset();
    return topics_.write(w, *perExamTable(QStringLiteral("Madde"), run.examNo), map_.codes, nullptr);
  }
  void letGo() override {
    results_ = {};
    topics_ = TopicResults(0);
  }
  void notices(AppState& state) const override {
    repeated_.notice(state, QStringLiteral("Bu kağıtların konu sonuçları birlikte toplandı."));
  }

 private:
  QString examNo_;
  DbsExam exam_;
  QString lessonNames_;
  DbsTopicMap map_;
  bool fromRegister_ = false;
  StudentRegister names_;
  std::vector<DbsResult> results_;
  TopicResults topics_{0};
  RepeatedNumbers repeated_;
  std::optional<ColumnPlan<DbsResultsRow>::Rows> rows_;
};

}  // namespace

const ExamPlan& dbsPlan() {
  static const ExamPlan plan = [] {
    ExamPlan p;
    p.type = ExamType::Dbs;
    using S = RunStep;
    p.steps = {{S::Constants}, {S::ResultsTable}, {S::DataFile}, {S::ReEvaluation},
               {S::Transferring}, {S::LayoutDialog, true}, {S::Evaluating},
               {S::SheetsCut, true}, {S::Keys, true}};
    p.constantsWindowFromHooks = true;
    p.layoutKind = SheetLayoutKind::Dbs;
    p.noSheetsMessage = QStringLiteral("Veri dosyasından hiç kağıt okunamadı.") + kLineBreak +
                        QStringLiteral("Veri dosyasını ve okuma düzenini kontrol edin. Tekrar değerlendirin.");
    // Each evaluation gets a new DbsRun, so no sheets, keys or counts carry over, though the plan
    // itself is built once.
    p.makeRun = [](AppState&, const ExamEvaluationHooks&) { return std::make_unique<DbsRun>(); };
    return p;
  }();
  return plan;
}

void EvaluateDbsExam(AppState& state, const ExamEvaluationHooks& hooks) {
  runEvaluation(state, dbsPlan(), hooks);
}

}  // namespace vemor
