// The job queue on its real worker: order, where completions run, what a stop does.
#include <gtest/gtest.h>

#include <QThread>
#include <thread>
#include <atomic>
#include <mutex>
#include <vector>

#include "QtTestEnv.h"
#include "session/CJobQueue.h"

TEST(JobQueue, JobsRunInOrderOffThisThreadAndCompleteOnIt) {
  CJobQueue jobs;
  // Guards ran, which the worker fills; completed is filled by the completions, expected on this
  // thread.
  std::mutex lock;
  std::vector<int> ran, completed;
  std::atomic<bool> workOnWorker{true};
  bool doneOnOwner = true;
  QThread* owner = QThread::currentThread();
  for (int i = 0; i < 5; ++i)
    jobs.Post(
        QStringLiteral("job %1").arg(i),
        [&, i] {
          // The worker only notes a wrong thread in an atomic flag, which is checked after the
          // wait.
          if (QThread::currentThread() == owner) workOnWorker = false;
          std::lock_guard<std::mutex> g(lock);
          ran.push_back(i);
          // Odd jobs report failure, so job 3 is recorded as -3, and the jobs after it must still
          // run.
          return i % 2 == 0;
        },
        [&, i](bool ok) {
          doneOnOwner = doneOnOwner && QThread::currentThread() == owner;
          completed.push_back(ok ? i : -i);
        });
  // The wait keeps this thread's event loop going, through which the completions arrive.
  ASSERT_TRUE(WaitFor([&] { return jobs.Pending() == 0; }));
  EXPECT_TRUE(workOnWorker);
  EXPECT_TRUE(doneOnOwner);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(completed, (std::vector<int>{0, -1, 2, -3, 4}));
}

TEST(JobQueue, AStopEndsTheRunningJobAndDropsTheRestAsFailed) {
  CJobQueue jobs;
  std::atomic<bool> release{false}, started{false};
  std::vector<int> outcomes;
  jobs.Post(
      QStringLiteral("long"),
      [&] {
        started = true;
        while (!release) QThread::msleep(1);
        return true;
      },
      [&](bool ok) { outcomes.push_back(ok ? 1 : 0); });
  jobs.Post(
      QStringLiteral("queued"), [] { return true; },
      [&](bool ok) { outcomes.push_back(ok ? 2 : -2); });
  // Without this wait the stop could come before the long job began and drop it too.
  ASSERT_TRUE(WaitFor([&] { return started.load(); }));
  EXPECT_TRUE(jobs.Busy());
  EXPECT_EQ(jobs.Running(), QStringLiteral("long"));
  // Stop blocks this thread while the job runs, so another thread has to release it.
  std::thread releaser([&] {
    QThread::msleep(20);
    release = true;
  });
  jobs.Stop();  // returns once the running job is over
  releaser.join();
  ASSERT_TRUE(WaitFor([&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes, (std::vector<int>{1, -2}));
  // Later posts fail through the event loop, never run.
  bool ran = false, failed = false;
  // The job's assignment also returns true, so had it run, both flags would show it.
  jobs.Post(
      QStringLiteral("late"), [&] { return ran = true; }, [&](bool ok) { failed = !ok; });
  ASSERT_TRUE(WaitFor([&] { return failed; }));
  EXPECT_FALSE(ran);
}

TEST(JobQueue, InlineJobsCompleteBeforePostReturns) {
  CJobQueue jobs;
  jobs.SetInline(true);
  bool done = false;
  jobs.Post(
      QStringLiteral("at once"), [] { return true; }, [&](bool ok) { done = ok; });
  // Checked with no event loop run in between, so the completion must have been called inside
  // Post.
  EXPECT_TRUE(done);
  EXPECT_EQ(jobs.Pending(), 0);
}
