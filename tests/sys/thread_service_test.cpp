/*
 * Runs the thread service against a clock, with the test's own thread registered by the fixture as
 * the clock's first participant. Most tests use the virtual clock, where sleeps move time exactly,
 * so wake times such as 100 or 300 can be asserted; one typed test repeats on the real clock. Each
 * test starts workers, moves time on by sleeping on this thread, then cancels and joins them
 * before reading what they recorded, so those values are written before they are read.
 */
#include "platform/sys/thread_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "platform/sys/real_clock.h"
#include "platform/sys/virtual_clock.h"

namespace rh::sys {
namespace {

// The test's thread plays the UI thread: the first participant of the clock.
template <typename ClockType>
class ThreadServiceTest : public ::testing::Test {
 protected:
  ThreadServiceTest() { clock.AddParticipant(); }
  ~ThreadServiceTest() override {
    // Joins every worker before this thread leaves the clock it joined in the constructor; tests
    // that already called it reach it a second time here.
    threads.CancelAndJoinAll();
    clock.RemoveParticipant();
  }

  ClockType clock;
  // Declared after the clock it is built on, so it is destroyed before the clock.
  ThreadService threads{clock};
};

using VirtualThreadsTest = ThreadServiceTest<VirtualClock>;

template <typename ClockType>
using AnyClockThreadsTest = ThreadServiceTest<ClockType>;
using ClockTypes = ::testing::Types<VirtualClock, RealClock>;
TYPED_TEST_SUITE(AnyClockThreadsTest, ClockTypes);

// A thread asleep for ages, one blocked in a wait that only its cancel flag ends (as a call
// handed to the UI thread is), and one that polls: all end once cancelled, on either clock.
TYPED_TEST(AnyClockThreadsTest, CancelAndJoinAllEndsThreadsBlockedInWaits) {
  ThreadService& threads = this->threads;
  Clock& clock = this->clock;
  std::atomic<int> ended = 0;
  threads.Start([&] {
    // A billion milliseconds: only cancellation can end this sleep within the test.
    threads.Sleep(1000 * 1000 * 1000);
    ++ended;
  });
  threads.Start([&] {
    std::unique_lock lock(clock.Mutex());
    clock.WaitUntil(lock, kForever, [&] { return threads.CurrentThreadCancelled(); });
    ++ended;
  });
  threads.Start([&] {
    while (!threads.CurrentThreadCancelled()) threads.Sleep(5);
    ++ended;
  });
  threads.Sleep(20);
  threads.CancelAndJoinAll();
  EXPECT_EQ(ended, 3);
}

TEST_F(VirtualThreadsTest, CancelWakesASleepingThreadWithoutTimePassing) {
  Millis wokeAt = -1;
  bool sawCancel = false;
  ThreadId sleeper = threads.Start([&] {
    threads.Sleep(10000);
    wokeAt = clock.Now();
    sawCancel = threads.CurrentThreadCancelled();
  });
  threads.Sleep(100);
  threads.Cancel(sleeper);
  threads.CancelAndJoinAll();
  // The UI thread cancels at 100, so the 10000 ms sleep ends at 100 with no further time passing.
  EXPECT_EQ(wokeAt, 100);
  EXPECT_TRUE(sawCancel);
}

// The UI thread drops what a thread that no longer runs handed it: it stops running the moment it
// is cancelled, before it has unwound, and when it ends on its own.
TEST_F(VirtualThreadsTest, AThreadRunsUntilItIsCancelledOrEnds) {
  // Running is read with the clock's mutex held.
  auto running = [&](ThreadId thread) {
    std::lock_guard lock(clock.Mutex());
    return threads.Running(thread);
  };
  const ThreadId sleeper = threads.Start([&] { threads.Sleep(10000); });
  const ThreadId quick = threads.Start([] {});
  EXPECT_TRUE(running(sleeper));
  threads.Sleep(100);
  EXPECT_TRUE(running(sleeper));
  EXPECT_FALSE(running(quick));
  EXPECT_FALSE(running(0));
  EXPECT_FALSE(running(sleeper + 100));
  threads.Cancel(sleeper);
  // False straight after Cancel, though the sleeper may still be inside its sleep.
  EXPECT_FALSE(running(sleeper));
  threads.CancelAndJoinAll();
  EXPECT_FALSE(running(sleeper));
}

TEST_F(VirtualThreadsTest, SleepsAreExactNegativeOnesAreZeroAndCancelledOnesReturnAtOnce) {
  std::atomic<Millis> beforeCancel = -1, afterCancel = -1;
  ThreadId worker = threads.Start([&] {
    threads.Sleep(-5);
    threads.Sleep(250);
    beforeCancel = clock.Now();
    threads.Sleep(10000);
    threads.Sleep(10000);
    afterCancel = clock.Now();
  });
  threads.Sleep(300);
  threads.Cancel(worker);
  threads.CancelAndJoinAll();
  // Sleep(-5) took no time, so the 250 ms sleep ends at 250; the first long sleep is cut off by
  // the cancel at 300 and the second returns at once, so 300 again.
  EXPECT_EQ(beforeCancel, 250);
  EXPECT_EQ(afterCancel, 300);
}

TEST_F(VirtualThreadsTest, ThreadsKnowTheirIdsAndTheUiThreadHasNone) {
  // 99 shows whether the worker ever wrote its id.
  ThreadId seen = 99;
  ThreadId started = threads.Start([&] { seen = threads.CurrentThreadId(); });
  threads.CancelAndJoinAll();
  EXPECT_NE(started, 0u);
  EXPECT_EQ(seen, started);
  EXPECT_EQ(threads.CurrentThreadId(), 0u);
  EXPECT_FALSE(threads.CurrentThreadCancelled());
}

TEST_F(VirtualThreadsTest, AThreadEndedByAnExceptionIsReportedAndJoined) {
  testing::internal::CaptureStderr();
  threads.Start([] { throw std::runtime_error("broken rose"); });
  threads.CancelAndJoinAll();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("broken rose"), std::string::npos);
}

TEST_F(VirtualThreadsTest, AHaltedClockCountsAsCancelledOnWorkers) {
  {
    std::lock_guard lock(clock.Mutex());
    clock.SetLimit(500);
  }
  std::atomic<Millis> stoppedAt = -1;
  threads.Start([&] {
    while (!threads.CurrentThreadCancelled()) threads.Sleep(100);
    stoppedAt = clock.Now();
  });
  std::unique_lock lock(clock.Mutex());
  EXPECT_THROW(clock.WaitUntil(lock, kForever, [] { return false; }), ClockHalted);
  lock.unlock();
  threads.CancelAndJoinAll();
  EXPECT_EQ(stoppedAt, 500);
}

TEST_F(VirtualThreadsTest, AShortestSleepLetsTimeMoveUnderAWorkerThatSleepsZero) {
  {
    std::lock_guard lock(clock.Mutex());
    clock.SetLimit(1000);
  }
  clock.SetShortestSleep(1);
  std::atomic<int> sleeps = 0;
  threads.Start([&] {
    while (!threads.CurrentThreadCancelled()) {
      threads.Sleep(0);
      ++sleeps;
    }
  });
  std::unique_lock lock(clock.Mutex());
  EXPECT_THROW(clock.WaitUntil(lock, kForever, [] { return false; }), ClockHalted);
  lock.unlock();
  threads.CancelAndJoinAll();
  EXPECT_EQ(clock.Now(), 1000);
  // 1000 one-millisecond sleeps carry time from 0 to the limit; the 1001st call returns at the
  // halt, which also ends the loop.
  EXPECT_EQ(sleeps, 1001);
}

}  // namespace
}  // namespace rh::sys
