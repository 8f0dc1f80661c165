#include "evaluation/evaluation_progress.h"

#include "base/app_state.h"
#include "base/pipeline.h"
#include "base/progress.h"

namespace vemor {

EvaluationProgress::EvaluationProgress(AppState& state) : state_(state) {}

void EvaluationProgress::begin(double total) {
  state_.progress.total = total;
  state_.progress.done = 0;
  state_.progress.reset(state_.examType);
  shown_ = 0;
  yield();
}

void EvaluationProgress::step() {
  Progress& p = state_.progress;
  p.done += 1;
  const int now = progressPercent(p.done, p.total);
  if (now != shown_) {
    shown_ = now;
    p.step();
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
      [&](int n) { progress.begin(n); }, [&] { progress.step(); });
}

}  // namespace vemor
