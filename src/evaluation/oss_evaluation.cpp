#include "evaluation/oss_evaluation.h"

#include <algorithm>
#include <vector>

#include "base/app_state.h"
#include "base/pipeline.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/oss_scoring.h"
#include "evaluation/scoring.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"

namespace vemor {
namespace {

// The marks of a sheet by block, in the checking's order SAY1, SOZ1, SAY2, SOZ2.
std::array<QStringView, kOssBlocks> marksOf(const HeldSheets::Sheet& s) {
  return {s[kOssSay1], s[kOssSoz1], s[kOssSay2], s[kOssSoz2]};
}

class OssRun : public ExamRun {
 public:
  OssRun() : ExamRun({kOssGroup, kOssNumber, kOssBooklet, kOssBooklets}) {}

  void readConstants(const Row& row, ConstantsCheck& check) override {
    readOssConstants(row, check, &exam_);
  }
  void keepConstants(AppState& state) override { state.wrongPerRightDivisor = exam_.divisor; }
  bool passedOver(QByteArrayView line) const override {
    return isNulRecord(record_, kOssName, kOssNumber, line);
  }
  void cutSheets(const QByteArray& content) override {
    CutSheets cut = cutOssSheets(content);
    sheets_ = std::move(cut.sheets);
    bad_ = std::move(cut.bad);
  }
  QString refusedLines() const override {
    return bad_.isEmpty() ? QString() : badLengthMessage(record_.dataLength, bad_);
  }
  std::optional<QString> takeKeys(const Row& keyRow) override {
    for (int b = 0; b < kOssBooklets; ++b) exam_.setKeys(b, keyRow);
    return ossKeyFault(exam_);
  }

  void prepare(RunContext& run) override {
    examNo_ = run.examNo;
    makeRanking(ossResultsPlan());
  }
  // The scores for the ranks while the sheets go in; each sheet is scored again beside the
  // write of its row, which costs less than holding every sheet's marks and counts meanwhile.
  void score(std::atomic<int>& scored, const std::stop_token&) override {
    inSheetRuns(scored, [&](int i, const HeldSheets::Sheet& sheet) {
      const OssSheetScore s = scoreOssSheet(exam_, bookletOf(sheet), marksOf(sheet));
      ossResultsPlan().rankScoresOf({examNo_, sheet, s, exam_.keys[s.booklet], ranking_, i}, ranking_);
    });
  }
  const SheetTable& sheetTable() const override { return sheet_tables::OSGECICI; }
  bool clearTables(RunContext&, ResultsWrite&) override { return true; }
  // The old results go while the ranks are worked out.
  std::function<void()> whileRanking(RunContext& run, ResultsWrite& w) override {
    return [&run, &w] { w.replaceRows(ossResultsLayout(run.resultsTable)); };
  }
  QList<RankWalk> walks() const override { return ossResultsPlan().rankWalks(); }

  bool openRows(RunContext& run, ResultsWrite& w) override {
    rows_.emplace(ossResultsPlan(), w, run.resultsTable);
    return rows_->ok();
  }
  int heldRows() const override { return int(ahead_.size()); }
  // The row is bound where it is scored, so that this thread only hands it on.
  void makeRow(int i, int slot) override {
    const HeldSheets::Sheet sheet = sheets_.sheet(i);
    Scored& r = ahead_[size_t(slot)];
    r.score = scoreOssSheet(exam_, bookletOf(sheet), marksOf(sheet));
    r.row.clear();
    ossResultsPlan().bind(r.row, OssResultsRow{examNo_, sheet, r.score, exam_.keys[r.score.booklet], ranking_, i});
  }
  bool writeRow(RunContext& run, int, int slot) override {
    ahead_[size_t(slot + 1) % ahead_.size()].row.prefetch();
    ahead_[size_t(slot)].row.bindInto(rows_->rows());
    if (!rows_->rows().add()) return false;
    run.progress.yield();
    return true;
  }
  bool afterRows(RunContext&, ResultsWrite&) override {
    rows_.reset();
    return true;
  }
  void notices(AppState& state) const override { others_.notice(state, QStringLiteral("A-E")); }

 private:
  // Made once: the shape check asks of every line.
  const SheetRecordLayout record_ = ossSheetRecord();
  QString examNo_;
  OssExam exam_;
  QList<ParsedSheets::BadLine> bad_;
  std::optional<ColumnPlan<OssResultsRow>::Rows> rows_;
  // A sheet scored again, its results row bound ahead.
  struct Scored {
    OssSheetScore score;
    MadeRow row;
  };
  std::vector<Scored> ahead_ = std::vector<Scored>(1024);
};

}  // namespace

const ExamPlan& ossPlan() {
  static const ExamPlan plan = [] {
    ExamPlan p;
    p.type = ExamType::Oss;
    using S = RunStep;
    // The lines are cut while their shape is checked; only then is the user asked.
    p.steps = {{S::Constants}, {S::ResultsTable}, {S::DataFile},    {S::ReadFile},
               {S::CutSheets}, {S::ShapeCheck},   {S::SheetsCut},   {S::ReEvaluation},
               {S::Transferring}, {S::Evaluating}, {S::Keys}};
    p.makeRun = [](AppState&, const ExamEvaluationHooks&) { return std::make_unique<OssRun>(); };
    return p;
  }();
  return plan;
}

void EvaluateOssExam(AppState& state) { runEvaluation(state, ossPlan(), {}); }

}  // namespace vemor
