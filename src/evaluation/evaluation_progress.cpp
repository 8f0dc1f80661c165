#include "evaluation/evaluation_progress.h"

#include "base/app_state.h"
#include "base/pipeline.h"
#include "base/progress.h"

#include <cmath>

namespace vemor {

EvaluationProgress::EvaluationProgress(AppState& state) : state_(state) {}

void EvaluationProgress::begin(double total) {
  state_.progress.total = total;
  state_.progress.done = 0;
  state_.progress.reset(state_.examType);
  shown_ = 0;
  yield();
}

void EvaluationProgress::step(int units) {
  if (units <= 0) return;
  Progress& p = state_.progress;
  // As `units` steps of one: the display moves at every unit whose percent is not the one
  // shown, and the window repaints once. The first unit is looked at alone; after it the
  // percent only grows (100 and over shown as -1), and where it changes within the rest is
  // found by halving.
  auto moveTo = [&](double done) {
    p.done = done;
    const int now = progressPercent(done, p.total);
    if (now != shown_) {
      shown_ = now;
      p.step();
    }
  };
  auto order = [&](double done) {
    const int v = progressPercent(done, p.total);
    return v < 0 ? 100 : v;
  };
  const double end = p.done + units;
  moveTo(p.done + 1);
  while (p.done < end) {
    const int shown = shown_ < 0 ? 100 : shown_;
    if (order(end) == shown) {
      p.done = end;
      break;
    }
    // The first unit in (done, end] whose percent is past the one shown.
    double low = p.done, high = end;
    while (high - low > 1) {
      const double mid = std::floor((low + high) / 2);
      (order(mid) == shown ? low : high) = mid;
    }
    moveTo(high);
  }
  yield();
}

void EvaluationProgress::yield() { yield_(); }

void workBesideProgress(EvaluationProgress& progress, int count,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<void()>& meanwhile) {
  followWorkBeside(
      work,
      [&]() -> std::optional<int> {
        if (meanwhile) meanwhile();
        return count;
      },
      [&](int n) { progress.begin(n); }, [&](int units) { progress.step(units); });
}

}  // namespace vemor
