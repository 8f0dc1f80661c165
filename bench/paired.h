#pragma once

// How every benchmark in bench/ is timed: the program and what it is measured against timed
// in rounds in one process, each round running every side, the program first in even rounds
// and last in odd ones, so that a loaded machine weighs on all alike. runPaired sets the
// program beside one baseline and prints "<name>: program X ms, baseline Y ms, ratio R (...)";
// runAgainstFloor sets it beside its floor (what SQLite alone takes to store the same rows
// with the same indexes, see bare_rows.h) and the bare write, and keeps a line
// "RATIO <run> <program ms> <floor ms> <program/floor>" that the program prints when every
// benchmark has ended. Medians, ratios and the load average are also kept as counters.
//
//   VEMOR_BENCH_ROUNDS  rounds (5)
//   VEMOR_BENCH_ONLY    "program", "baseline", "floor" or "bare": run one side only (for peak
//                       memory)
//   VEMOR_BENCH_SHEETS  answer sheets of the benchmarks that read a data file (100,000 unless
//                       a benchmark says otherwise)
//   VEMOR_BENCH_SHOW_ROUNDS  set: every side's time printed as it ends, with what roundState()
//                       says of the database before and after it

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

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

// Whether `side` ("program", "baseline", "floor", "bare") runs: all do unless VEMOR_BENCH_ONLY
// names one.
inline bool sideRuns(const char* side) {
  const QByteArray only = qgetenv("VEMOR_BENCH_ONLY");
  return only.isEmpty() || only == side;
}

// A run of the program's side only: nothing need be made for what it is measured against.
inline bool onlyProgram() { return qgetenv("VEMOR_BENCH_ONLY") == "program"; }

// The CPU time of every thread of the process so far, in ms: in the program's code and in
// the kernel's.
struct CpuMs {
  double user = 0, system = 0;
};
inline CpuMs processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return {ms(u.ru_utime), ms(u.ru_stime)};
}

// What the benchmark's database looks like now, for VEMOR_BENCH_SHOW_ROUNDS (empty: nothing).
inline std::function<std::string()>& roundState() {
  static std::function<std::string()> state;
  return state;
}

struct NamedSide {
  const char* name;  // as VEMOR_BENCH_ONLY names it
  Side side;
};

// The rounds of `sides` (the program first among them): every side once a round, in the
// given order in even rounds and the reverse in odd ones. Each side's times in ms; nothing
// when a run failed (its error given to `state`).
inline std::vector<std::vector<double>> timeRounds(benchmark::State& state,
                                                   const std::vector<NamedSide>& sides) {
  const int rounds = envInt("VEMOR_BENCH_ROUNDS", 5);
  const bool show = qEnvironmentVariableIsSet("VEMOR_BENCH_SHOW_ROUNDS");
  auto described = [] { return roundState() ? roundState()() : std::string(); };
  std::vector<std::vector<double>> times(sides.size());
  for (auto _ : state) {
    for (int r = 0; r < rounds; ++r) {
      for (size_t k = 0; k < sides.size(); ++k) {
        const size_t at = r % 2 == 0 ? k : sides.size() - 1 - k;
        const NamedSide& s = sides[at];
        if (!sideRuns(s.name)) continue;
        if (s.side.prepare) s.side.prepare();
        const std::string before = show ? described() : std::string();
        const CpuMs cpu0 = processCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = s.side.run();
        times[at].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (show) {
          const CpuMs cpu = processCpuMs();
          std::fprintf(stderr, "round %d %-8s %8.0f ms (user %.0f, system %.0f)  from %s  to %s\n", r, s.name,
                       times[at].back(), cpu.user - cpu0.user, cpu.system - cpu0.system, before.c_str(),
                       described().c_str());
        }
        if (!ok) {
          state.SkipWithError((std::string(s.name) + " run failed").c_str());
          return {};
        }
      }
    }
  }
  return times;
}

inline double ratioOf(double a, double b) { return a > 0 && b > 0 ? a / b : 0; }

// "medians of 5; load 1.00 2.00 3.00", the load also kept as a counter.
inline std::string roundsAndLoad(benchmark::State& state) {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  state.counters["load1"] = load[0];
  char text[96];
  std::snprintf(text, sizeof text, "medians of %d; load %.2f %.2f %.2f", envInt("VEMOR_BENCH_ROUNDS", 5),
                load[0], load[1], load[2]);
  return text;
}

// "limit 1.10x; " where the program is held to a ratio, nothing where not.
inline std::string limitText(benchmark::State& state, double limit) {
  if (limit <= 0) return {};
  state.counters["limit"] = limit;
  char text[48];
  std::snprintf(text, sizeof text, "limit %gx; ", limit);
  return text;
}

// `limit`: the ratio the program is held to (0: none), printed beside the ratio.
inline void runPaired(benchmark::State& state, const char* name, const Side& program,
                      const Side& baseline, double limit = 0) {
  const auto times = timeRounds(state, {{"program", program}, {"baseline", baseline}});
  if (times.empty()) return;
  const double mp = median(times[0]), mb = median(times[1]);
  state.counters["program_ms"] = mp;
  state.counters["baseline_ms"] = mb;
  state.counters["ratio"] = ratioOf(mp, mb);
  const std::string held = limitText(state, limit);
  std::printf("%s: program %.0f ms, baseline %.0f ms, ratio %.2f (%s%s)\n", name, mp, mb,
              ratioOf(mp, mb), held.c_str(), roundsAndLoad(state).c_str());
  std::fflush(stdout);
}

// The RATIO lines of the benchmarks run so far, printed when all have ended.
inline std::vector<std::string>& ratioLines() {
  static std::vector<std::string> lines;
  return lines;
}

// What every evaluation is held to against its floor.
constexpr double kFloorLimit = 1.10;

// The program beside its floor and the bare write of the same rows, in the same rounds.
// `run` names the RATIO line ("" for none).
inline void runAgainstFloor(benchmark::State& state, const std::string& name, const std::string& run,
                            const Side& program, const Side& floor, const Side& bare,
                            double limit = kFloorLimit) {
  const auto times = timeRounds(state, {{"program", program}, {"floor", floor}, {"bare", bare}});
  if (times.empty()) return;
  const double mp = median(times[0]), mf = median(times[1]), mb = median(times[2]);
  state.counters["program_ms"] = mp;
  state.counters["floor_ms"] = mf;
  state.counters["ratio"] = ratioOf(mp, mf);
  state.counters["bare_ms"] = mb;
  state.counters["bare_ratio"] = ratioOf(mp, mb);
  const std::string held = limitText(state, limit);
  std::printf("%s: program %.0f ms, floor %.0f ms, ratio %.2f; bare write %.0f ms, "
              "program/bare %.2f, floor/bare %.2f (%s%s)\n",
              name.c_str(), mp, mf, ratioOf(mp, mf), mb, ratioOf(mp, mb), ratioOf(mf, mb), held.c_str(),
              roundsAndLoad(state).c_str());
  std::fflush(stdout);
  if (run.empty() || mp <= 0 || mf <= 0) return;
  char line[160];
  std::snprintf(line, sizeof line, "RATIO %s %.1f %.1f %.3f", run.c_str(), mp, mf, mp / mf);
  ratioLines().push_back(line);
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
  for (const std::string& line : ratioLines()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  for (auto it = atEnd().rbegin(); it != atEnd().rend(); ++it) (*it)();
  atEnd().clear();
  return 0;
}

}  // namespace vemor::bench
