#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "base/event_gate.h"

namespace vemor {

struct AppState;

// The percent display of one phase: begin(total) shows "00", step(units) moves it by that many
// units, showing every percent passed as steps of one would, and lets the window repaint a few
// times a second.
class EvaluationProgress {
 public:
  explicit EvaluationProgress(AppState& state);
  void begin(double total);
  void step(int units = 1);
  // Lets the window repaint when some time has passed since the last time.
  void yield();

 private:
  AppState& state_;
  int shown_ = 0;
  EventGate yield_;
};

// `work` on a second thread, counting into its argument what it has done, while this thread
// runs `meanwhile` (may be empty) and then follows it on `progress`, begun for `count`,
// keeping the window painted. Returns when `work` has ended. `work` touches no database.
void workBesideProgress(EvaluationProgress& progress, int count,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<void()>& meanwhile = {});

}  // namespace vemor
