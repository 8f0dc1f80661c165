#include "base/kept_thread.h"

#include <utility>

namespace vemor {

KeptThread::~KeptThread() {
  {
    const std::lock_guard lock(m_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool KeptThread::start(std::function<void()> job) {
  {
    const std::lock_guard lock(m_);
    if (busy_ || stop_) return false;
    busy_ = true;
    job_ = std::move(job);
    if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
  }
  changed_.notify_all();
  return true;
}

void KeptThread::wait() {
  std::unique_lock lock(m_);
  changed_.wait(lock, [&] { return !busy_; });
}

void KeptThread::serve() {
  std::unique_lock lock(m_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || job_; });
    if (!job_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    job = nullptr;  // its captures go before the caller hears that it has ended
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

Beside::Beside(KeptThread& on, const std::function<void(const std::stop_token&)>& job) {
  auto run = [job, token = stop_.get_token()] { job(token); };
  if (on.start(run)) kept_ = &on;
  else own_ = std::thread(run);
}

Beside::Beside(KeptThread& on, const std::function<void()>& job)
    : Beside(on, [job](const std::stop_token&) { job(); }) {}

void Beside::join() {
  if (kept_) kept_->wait();
  if (own_.joinable()) own_.join();
  kept_ = nullptr;
}

Beside::~Beside() {
  stop_.request_stop();
  join();
}

}  // namespace vemor
