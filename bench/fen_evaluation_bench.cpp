// A FEN/SBS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), booklets A and B, a Konu
// map of five topics per lesson, names from a register of as many students and group names,
// evaluated end to end (transferS2's import into FNGECICI, scoring, 25 topic rows a student,
// fourteen ranks, commit), against the floor of the FNGECICI, fen1 and Madde1 rows the run
// stored (fen1 with its 24 indexes) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include "data/table.h"
#include "fen_exam.h"

using namespace vemor;

namespace {

using Exam = bench::FenExam;

void BM_FenEvaluation(benchmark::State& bs) {
  Exam& e = bench::runEvaluationAgainstFloor<Exam>(
      bs, "FEN/SBS evaluation", "fen", {"FNGECICI", "fen" + Exam::kExam, "Madde" + Exam::kExam});
  bs.counters["topic_rows"] = Table(*e.db, "Madde" + Exam::kExam).count();
}

BENCHMARK(BM_FenEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
