/*
 * Checks that a job run beside the caller reuses one kept thread, and how such a job is ended. A
 * Beside object waits for its job when it goes out of scope, so the thread ids written through
 * references can be read after each block.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
      // inner ends before the outer job returns, so the outer job waits for it. Queued on the same
      // busy thread it would never start and both would hang.
      const Beside inner(kept, [&] { nested = std::this_thread::get_id(); });
    });
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
  EXPECT_NE(nested, first);
  // A default id would mean that the nested job never ran.
  EXPECT_NE(nested, std::thread::id());

  // join() waits without asking the job to stop; the end of the scope asks first.
  std::atomic<bool> go = false, askedAtJoin = true, askedAtEnd = false;
  {
    Beside job(kept, [&](const std::stop_token& stop) {
      while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      askedAtJoin = stop.stop_requested();
      outer = std::this_thread::get_id();
    });
    // Has to come before join(): the job loops until it sees go, and join() sends no stop request
    // that could end it.
    go = true;
    job.join();
  }
  {
    // The loop ends on a stop request alone, so the test would hang here if the end of the scope
    // did not ask.
    const Beside job(kept, [&](const std::stop_token& stop) {
      while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      askedAtEnd = true;
    });
  }
  // Both flags start with the opposite of the expected value, so a job that did not run fails
  // here.
  EXPECT_FALSE(askedAtJoin);
  EXPECT_TRUE(askedAtEnd);
  EXPECT_EQ(outer, first);
}

TEST(KeptThread, EachJobBesideTheFirstOnItsOwnKeptThreadAndAllEnded) {
  KeptThread kept[3];
  std::thread::id firstRound[4];
  for (int round = 0; round < 2; ++round) {
    std::thread::id on[4];
    // Four jobs share three kept threads because job 0 runs on the calling thread.
    besideEach(kept, 4, [&](int i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      on[i] = std::this_thread::get_id();
    });
    EXPECT_EQ(on[0], std::this_thread::get_id());
    for (int i = 1; i < 4; ++i) {
      EXPECT_NE(on[i], std::thread::id()) << i;
      for (int j = 0; j < i; ++j) EXPECT_NE(on[i], on[j]) << i << " " << j;
    }
    // The second round must match place by place: job i gets the same thread again.
    if (round == 0) std::copy(std::begin(on), std::end(on), firstRound);
    else EXPECT_TRUE(std::equal(std::begin(on), std::end(on), firstRound));
  }
}
