// An ÖSS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), five booklets, standard scores
// of both parts, evaluated end to end (data file, OSGECICI, scoring, twelve ranks, commit),
// against the floor of the OSGECICI and result rows the run stored and beside their bare write
// (see bare_rows.h).
#include <benchmark/benchmark.h>

#include "evaluation/oss_results_table.h"
#include "oss_exam.h"

using namespace vemor;

namespace {

using Exam = bench::OssExam;

void BM_OssEvaluation(benchmark::State& bs) {
  bench::runEvaluationAgainstFloor<Exam>(bs, "ÖSS evaluation", "oss", {"OSGECICI", "oss" + Exam::kExam});
}

BENCHMARK(BM_OssEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
