#include "base/pipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace vemor {

KeptThread& sideThread(SideThread place) {
  static KeptThread threads[int(SideThread::ImportHanding) + 1];
  return threads[int(place)];
}

std::span<KeptThread> sideRuns(SideRuns set) {
  static KeptThread threads[int(SideRuns::LinkedReads) + 1][kMostRuns - 1];
  return threads[int(set)];
}

int runsFor(int rows) {
  if (rows < 8192) return 1;
  return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMostRuns)));
}

void inRuns(int rows, const std::function<void(int from, int to, int run)>& each, SideRuns set) {
  const int runs = runsFor(rows);
  auto from = [&](int r) { return int(static_cast<long long>(rows) * r / runs); };
  besideEach(sideRuns(set), runs, [&](int r) { each(from(r), from(r + 1), r); });
}

bool writeRowsMadeAhead(int rows, int held, const std::function<void(int, int)>& make,
                        const std::function<bool(int, int)>& write, SideThread maker) {
  // Handed over a quarter of the rows held at a time, so that neither side waits on every row.
  const int batch = std::max(1, held / 4);
  std::mutex m;
  std::condition_variable changed;
  int made = 0, written = 0;
  bool stopped = false;
  Beside making(sideThread(maker), [&] {
    for (int from = 0; from < rows;) {
      const int to = std::min(rows, from + batch);
      {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return stopped || to - written <= held; });
        if (stopped) return;
      }
      for (int r = from; r < to; ++r) make(r, r % held);
      {
        const std::lock_guard lock(m);
        made = to;
      }
      changed.notify_all();
      from = to;
    }
  });
  bool ok = true;
  for (int from = 0; from < rows && ok;) {
    int to;
    {
      std::unique_lock lock(m);
      changed.wait(lock, [&] { return made > from; });
      to = std::min(made, from + batch);
    }
    int r = from;
    for (; r < to && ok; ++r) ok = write(r, r % held);
    {
      const std::lock_guard lock(m);
      written = r;
    }
    changed.notify_all();
    from = r;
  }
  {
    const std::lock_guard lock(m);
    stopped = true;
  }
  changed.notify_all();
  making.join();
  return ok;
}

bool followWorkBeside(const std::function<void(std::atomic<int>&)>& work,
                      const std::function<std::optional<int>()>& before,
                      const std::function<void(int count)>& begin, const std::function<void(int units)>& step) {
  std::atomic<int> done = 0;
  std::atomic<bool> finished = false;
  Beside worker(sideThread(SideThread::Following), [&] {
    work(done);
    finished.store(true, std::memory_order_release);
  });
  const std::optional<int> count = before();
  if (!count) {
    worker.join();
    return false;
  }
  begin(*count);
  for (int shown = 0;;) {
    const bool last = finished.load(std::memory_order_acquire);
    if (const int now = done.load(std::memory_order_relaxed); now > shown) step(now - std::exchange(shown, now));
    if (last) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.join();
  return true;
}

bool runPipeline(const PipelineStages& p) {
  // 1. The scoring beside the clearing and the writes here; the display shows what both have
  //    done.
  std::atomic<int> scored = 0;
  std::atomic<bool> finished = false;
  bool cleared = false;
  {
    Beside scorer(sideThread(SideThread::Scoring), [&](const std::stop_token& stop) {
      p.score(scored, stop);
      finished.store(true, std::memory_order_release);
    });
    int shown = 0;
    const auto showUpTo = [&](int k) {
      if (p.follow && k > shown) p.step(k - std::exchange(shown, k));
    };
    if (p.follow) p.begin(p.sheets);
    cleared = p.meanwhile(
        [&](int wrote) { showUpTo(std::min(wrote, scored.load(std::memory_order_relaxed))); });
    if (cleared) {
      for (;;) {
        const bool last = finished.load(std::memory_order_acquire);
        showUpTo(scored.load(std::memory_order_relaxed));
        if (last) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      scorer.join();
    }
    // A failed clearing leaves the scoring nothing to do for: it is asked to stop.
  }
  // 2. The ranks.
  if (cleared && p.rank) p.rank();
  // 3. The rows, then what follows them.
  bool written = cleared && (!p.beforeRows || p.beforeRows());
  if (written && p.write) {
    if (p.make)
      written = writeRowsMadeAhead(p.sheets, p.held, p.make, p.write);
    else
      for (int i = 0; i < p.sheets && written; ++i) written = p.write(i, 0);
  }
  if (written && p.afterRows) written = p.afterRows();
  // 4. The commit while what the rows came from is let go.
  std::thread letGo([&] {
    if (p.letGo) p.letGo(written);
  });
  const bool committed = p.commit(written);
  letGo.join();
  return committed;
}

}  // namespace vemor
