// A generated six-lesson TANI exam (VEMOR_BENCH_SHEETS sheets, 100,000 by default)
// re-evaluated end to end by the function the window calls, against the floor of the rows the
// evaluation stored (vem1, MaddeT1, TGecici) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include <QDir>
#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/tani_evaluation.h"
#include "evaluation/tani_results_table.h"
#include "bare_rows.h"
#include "tani_exam.h"

using namespace vemor;

namespace {

using bench::sheetCount;
using Exam = bench::TaniExam;

Exam& exam() {
  static Exam e;
  return e;
}

void BM_TaniEvaluation(benchmark::State& bs) {
  Exam& e = exam();
  auto db = Database::open(QDir(e.folder).filePath("vemor.mdb"));
  auto dbs = Database::open(QDir(e.folder).filePath("dbs.mdb"));
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  state.messages = &messages;
  messages.replies = {{QStringLiteral("Bu sınav daha önceden değerlendirilmiş."), MsgAnswer::Ok}};
  state.files = &files;
  state.programFolder = e.folder;
  state.mainDb = db.get();
  state.dbsDb = dbs.get();
  state.settings.taniLessonCount = 6;
  state.setExamNo(ExamType::Tani, "1");
  auto evaluate = [&] {
    files.next = QStringList{e.dataFile};
    messages.clear();
    return EvaluateTaniExam(state) == TaniRunResult::Completed;
  };
  // The first run makes vem1; every timed run is a re-evaluation, as the window's.
  if (!evaluate()) {
    bs.SkipWithError(messages.last().toStdString().c_str());
    return;
  }
  bench::runAgainstStored(bs, "TANI six-lesson re-evaluation", "tani6", {{}, evaluate}, *db,
                          {"vem1", "MaddeT1", "TGecici"});
  bs.counters["sheets"] = sheetCount();
  bs.counters["results"] = Table(*db, "vem1").count();
  bs.counters["topics"] = Table(*db, "MaddeT1").count();
}

BENCHMARK(BM_TaniEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
