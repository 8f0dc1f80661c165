/*
 * Evaluates a YGS exam as a set of steps called by the shared evaluation run. The constants and
 * keys fill exam_, against which every sheet is scored twice: once for the ranking, then again
 * when its results row is made. The second pass goes through the slots of ahead_, where makeRow()
 * leaves a bound row and its outcomes and writeRow() stores the row and counts the topics. The
 * topic rows are held in topics_ and written after the last results row.
 */
#include "evaluation/ygs_evaluation.h"

#include <algorithm>
#include <vector>

#include "base/app_state.h"
#include "base/pipeline.h"
#include "data/exam_tables.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/scoring.h"
#include "evaluation/topic_results.h"
#include "evaluation/ygs_results_table.h"
#include "evaluation/ygs_scoring.h"

namespace vemor {
namespace {

class YgsRun : public ExamRun {
 public:
  YgsRun() : ExamRun({kYgsGroup, kYgsNumber, kYgsBooklet, kYgsBooklets}) {}

  void readConstants(const Row& row, ConstantsCheck& check) override {
    readYgsConstants(row, check, &exam_);
  }
  void keepConstants(AppState& state) override { state.wrongPerRightDivisor = exam_.divisor; }
  void setAddedPoints(double points) override { exam_.addedPoints = points; }
  std::optional<QString> takeKeys(const Row& keyRow) override {
    // All booklets take their keys from the same row, and all must be set before the fault check
    // reads them.
    for (int b = 0; b < kYgsBooklets; ++b) exam_.setKeys(b, keyRow);
    return ygsKeyFault(exam_);
  }

  void prepare(RunContext& run) override {
    examNo_ = run.examNo;
    map_ = loadYgsTopicMap(run.db, run.examNo);
    madde_ = *perExamTable(QStringLiteral("MaddeY"), run.examNo);
    makeRanking(ygsResultsPlan());
  }
  // The scores first, for the ranks; each sheet is scored again, with its marks and topic
  // results, as its row is written.
  void score(std::atomic<int>& scored, const std::stop_token&) override {
    // Each sheet's rank scores go into ranking_ under its index i, the same index makeRow() later
    // passes to bind the row.
    inSheetRuns(scored, [&](int i, const HeldSheets::Sheet& sheet) {
      const int booklet = bookletOf(sheet);
      const YgsSheetScore s = scoreYgsSheet(exam_, booklet, sheet[kYgsNumeric], sheet[kYgsVerbal]);
      ygsResultsPlan().rankScoresOf({examNo_, sheet, s, exam_.keys[booklet], ranking_, i}, ranking_);
    });
  }
  const SheetTable& sheetTable() const override { return sheet_tables::YGGecici; }
  bool clearTables(RunContext& run, ResultsWrite& w) override {
    // The topic rows are written without looking for existing ones to add into, so that table is
    // replaced together with the results table.
    return w.replaceRows(ygsResultsLayout(run.resultsTable)) && w.replaceRows(topicResultsLayout(madde_));
  }
  QList<RankWalk> walks() const override { return ygsResultsPlan().rankWalks(); }

  bool openRows(RunContext& run, ResultsWrite& w) override {
    rows_.emplace(ygsResultsPlan(), w, run.resultsTable);
    // The topic rows are tallied as the rows go in: memory a thread of its own took would
    // come on top.
    topics_ = TopicResults(int(map_.codes.size()));
    // A sheet brings at most one new student number, so the sheet count is room enough.
    topics_.reserve(sheetCount());
    return rows_->ok();
  }
  int heldRows() const override { return int(ahead_.size()); }
  // Fills only its own slot and leaves topics_ alone; the counting waits for writeRow(), since
  // topics_ can tally just one sheet at a time.
  void makeRow(int i, int slot) override {
    const HeldSheets::Sheet sheet = sheets_.sheet(i);
    Scored& r = ahead_[size_t(slot)];
    r.booklet = bookletOf(sheet);
    r.score = scoreYgsSheet(exam_, r.booklet, sheet[kYgsNumeric], sheet[kYgsVerbal], true, &r.outcomes);
    // Slots are used again for later sheets, so the values of the previous row must go before new
    // ones are bound.
    r.row.clear();
    ygsResultsPlan().bind(r.row, YgsResultsRow{examNo_, sheet, r.score, exam_.keys[r.booklet], ranking_, i});
  }
  bool writeRow(RunContext& run, int i, int slot) override {
    const Scored& r = ahead_[size_t(slot)];
    r.row.bindInto(rows_->rows());
    if (!rows_->rows().add()) return false;
    const auto& codes = map_.codeAt[r.booklet];
    // Outcome 1 counts as right and 2 as wrong; with any other the question only adds to asked. A
    // code below 0 is not counted at all.
    for (int p = 0; p < kYgsPositions; ++p)
      for (int side = 0; side < kYgsSides; ++side)
        topics_.count(codes[side][p], r.outcomes[side][p] == 1, r.outcomes[side][p] == 2);
    // Closes this sheet's tally before the next one is counted. The rows are only held here, so
    // nothing is stored and the result is always true.
    topics_.endSheet(sheets_.value(i, kYgsNumber).toString());
    run.progress.yield();
    return true;
  }
  bool afterRows(RunContext& run, ResultsWrite& w) override {
    rows_.reset();
    const bool written = topics_.write(w, madde_, map_.codes, &run.progress);
    // The held rows are no longer needed once written, so an empty object takes their place and
    // their memory is released.
    topics_ = TopicResults(0);
    return written;
  }
  void notices(AppState& state) const override { others_.notice(state, QStringLiteral("A-E")); }

 private:
  // A sheet scored again with its marks and topic outcomes, its results row bound ahead.
  struct Scored {
    int booklet = 0;
    YgsSheetScore score;
    YgsOutcomes outcomes;
    MadeRow row;
  };

  QString examNo_;
  YgsExam exam_;
  YgsTopicMap map_;
  QString madde_;
  std::optional<ColumnPlan<YgsResultsRow>::Rows> rows_;
  TopicResults topics_{0};
  // The size sets how many rows can be held ahead, as heldRows() reports it; a slot must lie below
  // it.
  std::vector<Scored> ahead_ = std::vector<Scored>(256);
};

}  // namespace

const ExamPlan& ygsPlan() {
  // Built once, on the first call, and shared by later ones.
  static const ExamPlan plan = [] {
    ExamPlan p;
    p.type = ExamType::Ygs;
    using S = RunStep;
    p.steps = {{S::Constants}, {S::ResultsTable}, {S::DataFile}, {S::ReEvaluation},
               {S::AddedPoints}, {S::Transferring}, {S::LayoutDialog, true}, {S::Evaluating},
               {S::SheetsCut, true}, {S::Keys, true}};
    p.addedPointsTitle = QStringLiteral("YGS");
    p.layoutKind = SheetLayoutKind::Ygs;
    // Every evaluation gets a new YgsRun, so no keys, ranks or tallies carry over from an earlier
    // exam.
    p.makeRun = [](AppState&, const ExamEvaluationHooks&) { return std::make_unique<YgsRun>(); };
    return p;
  }();
  return plan;
}

void EvaluateYgsExam(AppState& state, const ExamEvaluationHooks& hooks) {
  runEvaluation(state, ygsPlan(), hooks);
}

}  // namespace vemor
