/*
 * Runs jobs on a long-lived thread, and on a fresh one when that is busy. start() hands a job over
 * under the mutex, serve() runs it unlocked and counts it as ended, and wait() sleeps until the
 * count reaches its ticket. Beside ties one such job to a scope.
 */
#include "base/kept_thread.h"

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

namespace vemor {

KeptThread::~KeptThread() {
  {
    // Set under the lock so that serve() cannot miss it between testing its condition and going to
    // sleep.
    const std::lock_guard lock(m_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t KeptThread::start(std::function<void()> job) {
  std::uint64_t ticket;
  {
    const std::lock_guard lock(m_);
    // Unequal counters mean a job is still pending or running. Tickets start at 1, which keeps 0
    // free for a refusal.
    if (started_ != ended_ || stop_) return 0;
    ticket = ++started_;
    job_ = std::move(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
  }
  changed_.notify_all();
  return ticket;
}

void KeptThread::wait(std::uint64_t ticket) {
  std::unique_lock lock(m_);
  changed_.wait(lock, [&] { return ended_ >= ticket; });
}

void KeptThread::serve() {
  std::unique_lock lock(m_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    // Testing job_ rather than stop_ means that a job already accepted still runs before the
    // thread ends.
    if (!job_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    job = nullptr;  // its captures go before the caller hears that it has ended
    lock.lock();
    ++ended_;
    changed_.notify_all();
  }
}

Beside::Beside(KeptThread& on, const std::function<void(const std::stop_token&)>& job) {
  // `job` is copied into the closure, as the thread may outlive the constructor's arguments.
  auto run = [job, token = stop_.get_token()] { job(token); };
  if ((ticket_ = on.start(run))) kept_ = &on;
  else own_ = std::thread(run);
}

Beside::Beside(KeptThread& on, const std::function<void()>& job)
    : Beside(on, [job](const std::stop_token&) { job(); }) {}

void Beside::join() {
  if (kept_) kept_->wait(ticket_);
  if (own_.joinable()) own_.join();
  // Makes a second join() harmless, such as the destructor's after an explicit one.
  kept_ = nullptr;
}

Beside::~Beside() {
  stop_.request_stop();
  join();
}

void besideEach(std::span<KeptThread> kept, int count, const std::function<void(int)>& job) {
  assert(count - 1 <= int(kept.size()));
  std::vector<std::unique_ptr<Beside>> others;
  for (int i = 1; i < count; ++i)
    others.push_back(std::make_unique<Beside>(kept[size_t(i - 1)], [&job, i] { job(i); }));
  // The others are joined when the vector goes out of scope, also if job(0) throws; this is why
  // they may hold `job` by reference.
  if (count > 0) job(0);
}

}  // namespace vemor
