// A DBS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), 120 questions, six booklets
// and five topics per booklet, re-evaluated end to end by the function the window calls, its
// sheets read by readSheetFile as the layout dialog reads them; against the floor of the rows
// the run stored (OSGECICI, oss1, Madde1) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include "data/table.h"
#include "dbs_exam.h"
#include "evaluation/dbs_evaluation.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_layout.h"
#include "exam_folder.h"

using namespace vemor;

namespace {

struct Exam : bench::ExamFolder {
  SheetLayout layout = bench::dbsPresetLayout();
  ExamEvaluationHooks hooks;

  Exam() : ExamFolder(ExamType::Dbs, &AppState::dbsDb, "sinav.dat") {
    bench::makeDbsExam(*db, kExam, dataFile);
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString& file) { return import(file); };
  }

  // The layout dialog's share: the sheets its plan reads.
  std::optional<HeldSheets> import(const QString& file) {
    SheetFileRead r = readSheetFile(SheetLayoutKind::Dbs, file, layout, bench::kDbsNumberWidth);
    if (!r.ok || r.sheets.count() != bench::sheetCount()) return std::nullopt;
    return std::move(r.sheets);
  }

  bool evaluate() { return evaluateWith([&] { EvaluateDbsExam(state, hooks); }); }
};

void BM_DbsEvaluation(benchmark::State& bs) {
  Exam& e = bench::runEvaluationAgainstFloor<Exam>(bs, "DBS re-evaluation", "dbs", {"OSGECICI", "oss1", "Madde1"});
  bs.counters["topic_rows"] = Table(*e.db, "Madde1").count();
}

BENCHMARK(BM_DbsEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
