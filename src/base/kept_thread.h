#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>

namespace vemor {

// A thread kept for one place of the code for the life of the program, running one job at a
// time. Memory a thread takes comes from one of malloc's arenas and goes back to it; a thread
// started anew takes whichever arena is free, so a re-evaluation whose threads were all new
// would find the memory of the last one in the wrong arenas and take as much again.
class KeptThread {
 public:
  KeptThread() = default;
  KeptThread(const KeptThread&) = delete;
  KeptThread& operator=(const KeptThread&) = delete;
  ~KeptThread();
  // The job's ticket for wait(); 0, doing nothing, while a job runs on it.
  std::uint64_t start(std::function<void()> job);
  void wait(std::uint64_t ticket);  // until that job has ended

 private:
  void serve();
  std::mutex m_;
  std::condition_variable changed_;
  std::function<void()> job_;
  std::uint64_t started_ = 0, ended_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

// A job on a kept thread (on a thread of its own while that one is busy) until join() or the
// end of the scope, which first asks the job to stop, as std::jthread does.
class Beside {
 public:
  Beside(KeptThread& on, const std::function<void(const std::stop_token&)>& job);
  Beside(KeptThread& on, const std::function<void()>& job);
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  ~Beside();
  void join();

 private:
  std::stop_source stop_;
  KeptThread* kept_ = nullptr;
  std::uint64_t ticket_ = 0;
  std::thread own_;
};

// job(0) on this thread and job(1) .. job(count - 1) beside it, job(i) on kept[i - 1]; returns
// when all have ended. `kept` holds at least count - 1 threads.
void besideEach(std::span<KeptThread> kept, int count, const std::function<void(int)>& job);

}  // namespace vemor
