#pragma once
// Operator actions as jobs on the link: a job is a sequence of frames with one outcome, run in
// the order posted on a worker thread of its own, so the user-interface thread never waits for
// the central unit. Its completion runs on the queue's own thread (the thread that made it)
// through the event loop, in the order the jobs ran.
//
// Inline mode runs each job and its completion at once on the caller's thread: for suites that
// drive single windows against recorded commands, where an answer is there at once.
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CJobQueue : public QObject {
 public:
  // Runs on the worker: sends what it has to and says whether it succeeded. It must not touch
  // anything the user-interface thread owns (windows, the settings blocks).
  using Work = std::function<bool()>;
  // Runs on the queue's thread with the job's outcome.
  using Done = std::function<void(bool ok)>;

  CJobQueue();
  ~CJobQueue() override;
  CJobQueue(const CJobQueue&) = delete;
  CJobQueue& operator=(const CJobQueue&) = delete;

  void SetInline(bool on) { inline_ = on; }
  bool IsInline() const { return inline_; }

  // Queues a job; its name is what the operator is told when it fails. Returns the job's number
  // (1, 2, ...).
  uint64_t Post(const QString& name, Work work, Done done = {});
  // Jobs posted whose completion has not run yet.
  int Pending() const { return pending_.load(); }
  // The worker is on a job now (read from any thread).
  bool Busy() const { return busy_.load(); }
  // The name of the job the worker runs now (empty when none).
  QString Running() const;

  // Suites and shutdown: blocks until every job posted so far has run on the worker (their
  // completions are still to be delivered by the event loop); false on time-out.
  bool WaitWorkerIdle(int timeoutMs);
  // Drops the jobs not started yet (their completions run with false) and ends the worker once
  // the one it runs is over. Later posts fail at once.
  void Stop();

 private:
  struct Job {
    uint64_t number = 0;
    QString name;
    Work work;
    Done done;
  };
  void Loop();
  void Complete(Job job, bool ok);

  bool inline_ = false;
  mutable std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  QString running_;
  bool stopping_ = false;
  uint64_t next_ = 0;
  std::atomic<int> pending_{0};
  std::atomic<bool> busy_{false};
  std::thread worker_;
};
