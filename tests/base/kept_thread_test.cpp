#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/kept_thread.h"

using namespace vemor;

TEST(KeptThread, OneThreadForEveryJobAnotherWhileBusyAndAStopAskedAtTheEnd) {
  KeptThread kept;
  std::thread::id first, second, nested, outer;
  { const Beside job(kept, [&] { first = std::this_thread::get_id(); }); }
  {
    // Asked again from inside its own job: that job goes to a thread of its own, and both end.
    const Beside job(kept, [&] {
      second = std::this_thread::get_id();
      const Beside inner(kept, [&] { nested = std::this_thread::get_id(); });
    });
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_NE(nested, first);
  EXPECT_NE(nested, std::thread::id());

  // join() waits without asking the job to stop; the end of the scope asks first.
  std::atomic<bool> go = false, askedAtJoin = true, askedAtEnd = false;
  {
    Beside job(kept, [&](const std::stop_token& stop) {
      while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      askedAtJoin = stop.stop_requested();
      outer = std::this_thread::get_id();
    });
    go = true;
    job.join();
  }
  {
    const Beside job(kept, [&](const std::stop_token& stop) {
      while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      askedAtEnd = true;
    });
  }
  EXPECT_FALSE(askedAtJoin);
  EXPECT_TRUE(askedAtEnd);
  EXPECT_EQ(outer, first);
}
