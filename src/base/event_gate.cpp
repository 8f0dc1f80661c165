#include "base/event_gate.h"

#include <QCoreApplication>

namespace vemor {

EventGate::EventGate(First first)
    : next_(first == First::AtOnce ? std::chrono::steady_clock::time_point::min()
                                   : std::chrono::steady_clock::now() + kInterval) {}

bool EventGate::operator()() {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_ || !QCoreApplication::instance()) return false;
  QCoreApplication::processEvents();
  // Counted from when the events were through, so that a long pass does not bring the next
  // one at once.
  next_ = std::chrono::steady_clock::now() + kInterval;
  return true;
}

}  // namespace vemor
