/*
 * Runs posted work one job at a time on a worker thread that the first queued job starts, and
 * hands each outcome back to the queue object's own thread as a queued call. One mutex guards the
 * waiting jobs, the stop flag and the running job's name; the pending count and the busy flag are
 * atomics, so they are read without it. Stopping joins the worker before the jobs still waiting
 * are reported as failed.
 */
#include "session/CJobQueue.h"

#include <QMetaObject>
#include <chrono>

CJobQueue::CJobQueue() = default;

CJobQueue::~CJobQueue() { Stop(); }

uint64_t CJobQueue::Post(const QString& name, Work work, Done done) {
  Job job{0, name, std::move(work), std::move(done)};
  {
    std::lock_guard<std::mutex> guard(lock_);
    job.number = ++next_;
    if (stopping_) {
      pending_.fetch_add(1);
      const uint64_t n = job.number;
      // Said through the event loop, as any outcome, so the caller's state is consistent.
      Complete(std::move(job), false);
      return n;
    }
  }
  pending_.fetch_add(1);
  const uint64_t n = job.number;
  // Inline, the completion has run before Post returns, and the pending count is already lowered
  // when it does.
  if (inline_) {
    const bool ok = job.work ? job.work() : true;
    pending_.fetch_sub(1);
    if (job.done) job.done(ok);
    return n;
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!worker_.joinable()) worker_ = std::thread([this] { Loop(); });
    queue_.push_back(std::move(job));
  }
  wake_.notify_one();
  return n;
}

QString CJobQueue::Running() const {
  std::lock_guard<std::mutex> guard(lock_);
  return running_;
}

void CJobQueue::Loop() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping and nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    running_ = job.name;
    busy_ = true;
    // The lock is released while the work runs, so Post and Running() do not wait for the link.
    guard.unlock();
    const bool ok = job.work ? job.work() : true;
    guard.lock();
    busy_ = false;
    running_.clear();
    Complete(std::move(job), ok);
    if (queue_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

void CJobQueue::Complete(Job job, bool ok) {
  // The completion belongs to the queue's thread; a queue that is gone by then drops it (the
  // queue is the call's context).
  Done done = std::move(job.done);
  QMetaObject::invokeMethod(
      this,
      [this, done = std::move(done), ok] {
        pending_.fetch_sub(1);
        if (done) done(ok);
      },
      Qt::QueuedConnection);
}

bool CJobQueue::WaitWorkerIdle(int timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  // An empty queue alone is not enough: the last job leaves it before its work runs.
  return idle_.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                        [this] { return queue_.empty() && !busy_.load(); });
}

void CJobQueue::Stop() {
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_ && !worker_.joinable()) return;
    stopping_ = true;
    dropped.swap(queue_);
  }
  wake_.notify_all();
  // Joined outside the lock, which the worker needs to finish its job and see the stop flag.
  if (worker_.joinable()) worker_.join();
  for (Job& job : dropped) Complete(std::move(job), false);
}
