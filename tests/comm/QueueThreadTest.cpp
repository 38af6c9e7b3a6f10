// Bounded queues, worker threads and the periodic timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "comm/CDynQueue.h"
#include "comm/CEvent.h"
#include "comm/CThread.h"
#include "comm/CThreadTimer.h"

using namespace std::chrono;

namespace {
int PushNumber(CDynQueue& q, int n) { return q.Push(&n, sizeof n) ? 1 : 0; }
int PopNumber(CDynQueue& q) {
  int n = -1;
  return q.Pop(0, reinterpret_cast<uint8_t*>(&n), sizeof n) == sizeof n ? n : -1;
}
}  // namespace

TEST(DynQueue, HoldsOneLessThanCapacityAndFullPushChangesNothing) {
  for (int capacity : {2, 3, 200}) {
    CDynQueue q("q", capacity, 8);
    int accepted = 0;
    for (int i = 0; i < capacity + 5; ++i) accepted += PushNumber(q, i);
    EXPECT_EQ(accepted, capacity - 1) << "capacity " << capacity;
    // The refused pushes left the held elements intact and in order.
    for (int i = 0; i < capacity - 1; ++i) EXPECT_EQ(PopNumber(q), i);
    EXPECT_EQ(PopNumber(q), -1);
  }
}

TEST(DynQueue, WrapsAroundKeepingOrder) {
  CDynQueue q("q", 4, 8);
  int next = 0, expected = 0;
  for (int round = 0; round < 10; ++round) {
    while (PushNumber(q, next)) ++next;
    EXPECT_EQ(PopNumber(q), expected++);
    EXPECT_EQ(PopNumber(q), expected++);
  }
}

TEST(DynQueue, SlotSizeBoundsTheElement) {
  CDynQueue q("q", 10, 16);
  uint8_t data[17];
  std::memset(data, 0xAB, sizeof data);
  EXPECT_EQ(q.Push(data, 17), nullptr);
  EXPECT_NE(q.Push(data, 16), nullptr);
  EXPECT_NE(q.Push(data, 0), nullptr);  // an empty element is an element
  uint8_t out[16] = {};
  EXPECT_EQ(q.Pop(0, out, sizeof out), 16);
  EXPECT_EQ(out[15], 0xAB);
  EXPECT_EQ(q.Count(), 1);
}

TEST(DynQueue, PopIntoASmallerBufferCopiesOnlyWhatFits) {
  CDynQueue q("q", 4, 16);
  uint8_t data[16];
  for (int i = 0; i < 16; ++i) data[i] = uint8_t(i);
  q.Push(data, 16);
  uint8_t out[8] = {};
  uint8_t guard = 0x5A;
  EXPECT_EQ(q.Pop(0, out, 4), 16);  // the element's length is reported...
  EXPECT_EQ(out[3], 3);
  EXPECT_EQ(out[4], 0);  // ...and nothing beyond the given size is written
  EXPECT_EQ(guard, 0x5A);
}

TEST(DynQueue, PopTimeouts) {
  CDynQueue q("q", 4, 8);
  auto t0 = steady_clock::now();
  EXPECT_EQ(q.Pop(0, nullptr, 0), 0);
  EXPECT_LT(steady_clock::now() - t0, milliseconds(50));
  t0 = steady_clock::now();
  EXPECT_EQ(q.Pop(300, nullptr, 0), 0);
  EXPECT_GE(steady_clock::now() - t0, milliseconds(290));
}

TEST(DynQueue, BlockingPopWakesOnPushAndOnWakeWaiters) {
  CDynQueue q("q", 4, 8);
  std::thread producer([&] {
    std::this_thread::sleep_for(milliseconds(50));
    PushNumber(q, 42);
  });
  int n = 0;
  EXPECT_EQ(q.Pop(-1, reinterpret_cast<uint8_t*>(&n), sizeof n), int(sizeof n));
  EXPECT_EQ(n, 42);
  producer.join();

  std::thread waker([&] {
    std::this_thread::sleep_for(milliseconds(50));
    q.WakeWaiters();
  });
  EXPECT_EQ(q.Pop(-1, nullptr, 0), 0);  // released, not stuck
  waker.join();
  EXPECT_EQ(q.Pop(-1, nullptr, 0), 0);  // stays released until the next Clear or Init
  q.Clear();
  PushNumber(q, 7);
  EXPECT_EQ(PopNumber(q), 7);
}

// The two finer waits: a deadline under a millisecond, and a look without sleeping first.
TEST(DynQueue, PopUntilAndPopSpinning) {
  using Pop = std::function<int(CDynQueue&, int* n)>;
  const struct {
    const char* name;
    Pop pop;
    microseconds waitsAtLeast;  // on an empty queue
  } cases[] = {
      {"until 300 us",
       [](CDynQueue& q, int* n) {
         return q.PopUntil(steady_clock::now() + microseconds(300), reinterpret_cast<uint8_t*>(n),
                           sizeof *n);
       },
       microseconds(300)},
      {"spin 200 us, then 20 ms",
       [](CDynQueue& q, int* n) {
         return q.PopSpinning(200, 20, reinterpret_cast<uint8_t*>(n), sizeof *n);
       },
       microseconds(20000)},
  };
  for (const auto& c : cases) {
    CDynQueue q("q", 4, 8);
    int n = -1;
    auto t0 = steady_clock::now();
    EXPECT_EQ(c.pop(q, &n), 0) << c.name;
    const auto waited = steady_clock::now() - t0;
    EXPECT_GE(waited, c.waitsAtLeast) << c.name;
    EXPECT_LT(waited, c.waitsAtLeast + milliseconds(500)) << c.name;

    PushNumber(q, 5);  // already there: taken at once, in order
    PushNumber(q, 6);
    EXPECT_EQ(c.pop(q, &n), int(sizeof n)) << c.name;
    EXPECT_EQ(n, 5) << c.name;
    EXPECT_EQ(PopNumber(q), 6) << c.name;

    q.WakeWaiters();  // released queues stay released
    t0 = steady_clock::now();
    EXPECT_EQ(c.pop(q, &n), 0) << c.name;
    EXPECT_LT(steady_clock::now() - t0, milliseconds(5)) << c.name;
  }
}

TEST(Event, SpinningWaitTakesASetOnceAndSleepsAfterTheSpin) {
  CEvent event;
  EXPECT_FALSE(event.Wait(0, 100));  // no wait at all: the spin is skipped too
  event.Set();
  EXPECT_TRUE(event.Wait(0, 100));
  EXPECT_FALSE(event.Wait(20, 100)) << "auto-reset: one Set, one Wait";

  // A Set during the spin and one long after it both reach the waiter.
  for (int delayUs : {50, 30000}) {
    std::thread setter([&] {
      std::this_thread::sleep_for(microseconds(delayUs));
      event.Set();
    });
    EXPECT_TRUE(event.Wait(5000, 200)) << delayUs;
    setter.join();
  }
  event.Set();
  event.Reset();
  EXPECT_FALSE(event.Wait(10, 100));
}

TEST(DynQueue, InitRules) {
  CDynQueue q;
  EXPECT_EQ(q.Push("x", 1), nullptr);  // not set up yet
  uint8_t* storage = q.Init(5, 8);
  ASSERT_NE(storage, nullptr);
  PushNumber(q, 1);
  PushNumber(q, 2);
  EXPECT_EQ(q.Init(5, 8), storage);  // same geometry: emptied
  EXPECT_EQ(q.Count(), 0);
  PushNumber(q, 3);
  EXPECT_EQ(q.Init(5, 16), nullptr);  // other slot size: refused, queue untouched
  EXPECT_EQ(q.SlotSize(), 8);
  EXPECT_EQ(PopNumber(q), 3);
}

TEST(DynQueue, ManyProducersLoseNothingThatWasAccepted) {
  CDynQueue q("q", 64, 8);
  std::atomic<int> accepted{0};
  std::atomic<bool> done{false};
  long sum = 0;
  int popped = 0;
  std::thread consumer([&] {
    int n;
    while (!done || q.Count() > 0) {
      if (q.Pop(10, reinterpret_cast<uint8_t*>(&n), sizeof n) == sizeof n) {
        sum += n;
        ++popped;
      }
    }
  });
  std::vector<std::thread> producers;
  long expectedSum = 0;
  std::mutex sumLock;
  for (int p = 0; p < 4; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < 2000; ++i) {
        int v = p * 10000 + i;
        if (q.Push(&v, sizeof v)) {
          ++accepted;
          std::lock_guard<std::mutex> lock(sumLock);
          expectedSum += v;
        }
      }
    });
  }
  for (auto& t : producers) t.join();
  done = true;
  consumer.join();
  EXPECT_EQ(popped, accepted.load());
  EXPECT_EQ(sum, expectedSum);
}

TEST(Thread, StartStopAndRestart) {
  CThread t("worker");
  std::atomic<int> loops{0};
  auto body = [&] {
    while (t.RunningFlag()) {
      ++loops;
      std::this_thread::sleep_for(milliseconds(5));
    }
  };
  ASSERT_TRUE(t.Start(body));
  EXPECT_TRUE(t.IsRunning());
  EXPECT_FALSE(t.Start(body));  // already running
  while (loops == 0) std::this_thread::sleep_for(milliseconds(1));
  auto t0 = steady_clock::now();
  EXPECT_TRUE(t.Stop(1000));
  EXPECT_LT(steady_clock::now() - t0, milliseconds(500));
  EXPECT_FALSE(t.IsRunning());
  EXPECT_GT(loops.load(), 0);
  ASSERT_TRUE(t.Start(body));  // can run again
  EXPECT_TRUE(t.Stop(1000));
}

TEST(Thread, FunctionThatIgnoresTheFlagIsWaitedForNotAbandoned) {
  CThread t("stubborn");
  std::atomic<bool> finished{false};
  ASSERT_TRUE(t.Start([&] {
    std::this_thread::sleep_for(milliseconds(300));
    finished = true;
  }));
  EXPECT_FALSE(t.Stop(50));  // late, reported as such...
  EXPECT_TRUE(finished);     // ...but never left running on our data
}

// A thread function that asks IsRunning() at once must see its own run: it used to read the
// thread object that Start was still assigning, and ended at once now and then (and raced).
TEST(Thread, SeesItselfRunningFromItsFirstInstruction) {
  CThread t("first");
  for (int i = 0; i < 200; ++i) {
    std::atomic<int> seen{-1};
    std::atomic<bool> release{false};
    ASSERT_TRUE(t.Start([&] {
      seen = t.IsRunning() ? 1 : 0;
      while (!release) std::this_thread::yield();
    }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (seen == -1 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    release = true;
    ASSERT_TRUE(t.Stop(1000));
    ASSERT_EQ(seen.load(), 1) << "round " << i;
  }
}

TEST(Thread, DefaultRunAndCFunction) {
  CThread t("default");
  ASSERT_TRUE(t.Start(0, nullptr, nullptr));  // default Run sleeps until stopped
  EXPECT_TRUE(t.Stop(1000));
  static std::atomic<int> called{0};
  CThread c("c");
  int arg = 5;
  ASSERT_TRUE(c.Start(
      0, [](void* a) { called = *static_cast<int*>(a); }, &arg));
  c.Stop(1000);
  EXPECT_EQ(called.load(), 5);
}

TEST(ThreadTimer, FirstTickAtOnceThenPeriodicUntilCancel) {
  CThreadTimer timer("t");
  ASSERT_TRUE(timer.Start());
  EXPECT_TRUE(timer.Start());  // already running is fine
  std::atomic<int> ticks{0};
  std::mutex m;
  std::condition_variable cv;
  std::vector<steady_clock::time_point> at;
  auto t0 = steady_clock::now();
  ASSERT_TRUE(timer.SetPeriodic(100, [&] {
    std::lock_guard<std::mutex> lock(m);
    at.push_back(steady_clock::now());
    ++ticks;
    cv.notify_all();
  }));
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, seconds(5), [&] { return ticks >= 4; }));
    EXPECT_LT(at[0] - t0, milliseconds(80));      // immediately
    EXPECT_GE(at[3] - at[0], milliseconds(290));  // not faster than the period
  }
  timer.Cancel();
  int after = ticks;
  std::this_thread::sleep_for(milliseconds(250));
  EXPECT_LE(ticks.load(), after + 1);  // at most one tick already under way
  timer.Stop();
}

TEST(ThreadTimer, CallbackWithArgument) {
  CThreadTimer timer("t");
  timer.Start();
  static std::atomic<int> seen{0};
  int x = 9;
  timer.SetPeriodic(
      1000, [](void* a) { seen = *static_cast<int*>(a); }, &x);
  for (int i = 0; i < 200 && seen == 0; ++i) std::this_thread::sleep_for(milliseconds(5));
  EXPECT_EQ(seen.load(), 9);
  timer.Stop();
  EXPECT_FALSE(timer.SetPeriodic(0, [] {}));
}
