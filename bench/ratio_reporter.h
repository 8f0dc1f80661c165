#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace vemor {

// Keeps the times of the runs so that a benchmark can print its ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the first run whose name begins so (0: none).
  double time(const std::string& prefix) const {
    for (const auto& [name, t] : ms)
      if (name.rfind(prefix, 0) == 0) return t;
    return 0;
  }
  void printRatio(const char* what, const std::string& run, const std::string& baseline, double limit) const {
    const double r = time(run), b = time(baseline);
    if (r > 0 && b > 0)
      std::printf("%s: %.1f ms against a %.1f ms baseline (%.2fx, limit %gx)\n", what, r, b, r / b, limit);
  }
};

}  // namespace vemor
