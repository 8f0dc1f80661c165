#pragma once

// How every benchmark in bench/ is timed: the program and its bare baseline timed in pairs in
// one process, each round running both, the program first in even rounds and the baseline
// first in odd ones, so that a loaded machine weighs on both alike. The medians, their ratio
// and the load average are printed as "<name>: program X ms, baseline Y ms, ratio R (...)" and
// kept as counters, with the limit the ratio is held to where a benchmark has one. Baselines
// that write again what the program stored come from bare_rows.h.
//
//   VEMOR_BENCH_ROUNDS  rounds (5)
//   VEMOR_BENCH_ONLY    "program" or "baseline": run one side only (for peak memory)
//   VEMOR_BENCH_SHEETS  answer sheets of the benchmarks that read a data file (100,000 unless
//                       a benchmark says otherwise)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QLocale>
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

inline int sheetCount() { return envInt("VEMOR_BENCH_SHEETS", 100000); }

// Untimed: a generated data file written out.
inline bool writeFile(const QString& path, const QByteArray& content) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A count for a benchmark's name, grouped as "100,000".
inline std::string grouped(int n) { return QLocale(QLocale::English).toString(n).toStdString(); }

// A run of the program's side only: nothing need be made for the baseline.
inline bool onlyProgram() { return qgetenv("VEMOR_BENCH_ONLY") == "program"; }

// `limit`: the ratio the program is held to (0: none), printed beside the ratio.
inline void runPaired(benchmark::State& state, const char* name, const Side& program,
                      const Side& baseline, double limit = 0) {
  const int rounds = envInt("VEMOR_BENCH_ROUNDS", 5);
  const bool withProgram = qgetenv("VEMOR_BENCH_ONLY") != "baseline", withBaseline = !onlyProgram();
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
  std::string held;
  if (limit > 0) {
    state.counters["limit"] = limit;
    char text[32];
    std::snprintf(text, sizeof text, "limit %gx; ", limit);
    held = text;
  }
  std::printf("%s: program %.0f ms, baseline %.0f ms, ratio %.2f (%smedians of %d; load %.2f %.2f %.2f)\n",
              name, mp, mb, ratio, held.c_str(), rounds, load[0], load[1], load[2]);
  std::fflush(stdout);
}

// main of a benchmark program without windows: the SQL driver is a plugin and wants an
// application object.
// What must go while the application object still stands: fixtures made on first use, whose
// databases close and whose temporary folders (hundreds of MB at 100,000 sheets) go away.
inline std::vector<std::function<void()>>& atEnd() {
  static std::vector<std::function<void()>> done;
  return done;
}

inline int runBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto it = atEnd().rbegin(); it != atEnd().rend(); ++it) (*it)();
  atEnd().clear();
  return 0;
}

}  // namespace vemor::bench
