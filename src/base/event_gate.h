#pragma once

#include <chrono>

namespace vemor {

// Lets the window's events through a few times a second from a long loop: a loop calls it
// for every row, and only every 40 ms (on a monotonic clock) does the event loop run. Cheap
// enough for every row; does nothing without an application object.
class EventGate {
 public:
  static constexpr std::chrono::milliseconds kInterval{40};
  // Whether the first call already lets the events through, or only once 40 ms have passed.
  enum class First { AtOnce, AfterInterval };

  explicit EventGate(First first = First::AtOnce);
  // Whether the events went through this time.
  bool operator()();

 private:
  std::chrono::steady_clock::time_point next_;
};

}  // namespace vemor
