// An LYS1 exam of VEMOR_BENCH_SHEETS sheets (100,000 by default) and five booklets, linked to a
// YGS, an LYS2 and an LYS3 exam of as many stored rows each (made before timing), evaluated
// end to end (data file, the linked tables, L1Gecici, scoring, fourteen ranks, commit), against
// the floor of the L1Gecici and lys1 rows the run stored (the results table with its 29
// indexes) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include "lys_exam.h"

using namespace vemor;

namespace {

using Exam = bench::Lys1Exam;

void BM_Lys1Evaluation(benchmark::State& bs) {
  bench::runEvaluationAgainstFloor<Exam>(bs, "LYS1 evaluation", "lys1", {"L1Gecici", "lys1" + Exam::kExam});
}

BENCHMARK(BM_Lys1Evaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
