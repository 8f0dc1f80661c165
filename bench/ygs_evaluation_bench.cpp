// A YGS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), five booklets and a topic map
// of five topics per block and booklet, evaluated end to end (the data file through the layout
// dialog's import into YGGecici, scoring, about 20 topic rows per student, twelve ranks,
// commit), against the floor of the YGGecici, ygs and MaddeY rows the run stored (ygs with its
// 26 indexes) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include "ygs_exam.h"

using namespace vemor;

namespace {

using Exam = bench::YgsExam;

void BM_YgsEvaluation(benchmark::State& bs) {
  Exam& e = bench::runEvaluationAgainstFloor<Exam>(
      bs, "YGS evaluation", "ygs", {"YGGecici", "ygs" + Exam::kExam, "MaddeY" + Exam::kExam});
  bs.counters["topic_rows"] = Table(*e.db, "MaddeY" + Exam::kExam).count();
}

BENCHMARK(BM_YgsEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
