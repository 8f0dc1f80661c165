#pragma once

// Program and bare baseline timed in pairs in one process: each round runs both, the program
// first in even rounds and the baseline first in odd ones, so that a loaded machine weighs on
// both alike. The medians, their ratio and the load average are printed and kept as counters.
//
//   VEMOR_BENCH_ROUNDS  rounds (5)
//   VEMOR_BENCH_ONLY    "program" or "baseline": run one side only (for peak memory)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vemor::bench {

struct Side {
  std::function<void()> prepare;  // untimed, before every run (may be empty)
  std::function<bool()> run;      // timed; false stops the benchmark
};

inline int envInt(const char* name, int fallback) {
  const int v = qEnvironmentVariableIntValue(name);
  return v > 0 ? v : fallback;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline void runPaired(benchmark::State& state, const char* name, const Side& program,
                      const Side& baseline) {
  const int rounds = envInt("VEMOR_BENCH_ROUNDS", 5);
  const QByteArray only = qgetenv("VEMOR_BENCH_ONLY");
  const bool withProgram = only != "baseline", withBaseline = only != "program";
  std::vector<double> p, b;
  auto timed = [&](const Side& side, std::vector<double>& into) {
    if (side.prepare) side.prepare();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = side.run();
    into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    return ok;
  };
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      const bool programFirst = r % 2 == 0;
      for (int k = 0; k < 2; ++k) {
        const bool isProgram = (k == 0) == programFirst;
        if (isProgram ? !withProgram : !withBaseline) continue;
        if (!timed(isProgram ? program : baseline, isProgram ? p : b)) {
          state.SkipWithError(isProgram ? "program run failed" : "baseline run failed");
          return;
        }
      }
    }
  }
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  const double mp = median(p), mb = median(b);
  const double ratio = mb > 0 && mp > 0 ? mp / mb : 0;
  state.counters["program_ms"] = mp;
  state.counters["baseline_ms"] = mb;
  state.counters["ratio"] = ratio;
  state.counters["load1"] = load[0];
  std::printf("%s: program %.0f ms, baseline %.0f ms, ratio %.2f (medians of %d; load %.2f %.2f %.2f)\n",
              name, mp, mb, ratio, rounds, load[0], load[1], load[2]);
  std::fflush(stdout);
}

}  // namespace vemor::bench
