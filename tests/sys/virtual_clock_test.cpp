/*
 * Checks the virtual clock, on which time jumps to the next deadline or timer instead of following
 * the wall clock, so each expected time is exact: sleeps of 100 and 130 on two threads wake at
 * 100, 130, 200, 260, 300, 390 and 400. Threads take part through AddParticipant and
 * RemoveParticipant and wait through WaitUntil with the clock's mutex held, the same lock TimeLog
 * takes so each entry carries the time it was made. Further tests cover timers, the limit at which
 * the clock halts, and a halt once nothing is left to wake for.
 */
#include "platform/sys/virtual_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rh::sys {
namespace {

// Waits `ms` on the clock with nothing to wake for, and says what time it woke.
Millis WaitFor(VirtualClock& clock, Millis ms) {
  // The predicate never holds, so the wait ends only at the deadline, or with ClockHalted if the
  // clock halts first.
  std::unique_lock lock(clock.Mutex());
  clock.WaitUntil(lock, clock.Now() + ms, [] { return false; });
  return clock.Now();
}

// Threads that take part in the clock from before any of them starts until each ends, as the
// thread service makes them.
std::vector<std::thread> StartParticipants(VirtualClock& clock,
                                           std::vector<std::function<void()>> bodies) {
  // All participants are counted before the first thread runs, so an early thread's wait cannot
  // let time move past one that has not started.
  for (std::size_t i = 0; i < bodies.size(); ++i) clock.AddParticipant();
  std::vector<std::thread> threads;
  for (auto& body : bodies) {
    // Each thread leaves the clock after its body returns; the returned threads must be joined
    // before they are destroyed, since a joinable std::thread ends the program in its destructor.
    threads.emplace_back([&clock, body = std::move(body)] {
      body();
      clock.RemoveParticipant();
    });
  }
  return threads;
}

void JoinAll(std::vector<std::thread>& threads) {
  for (auto& thread : threads) thread.join();
}

// Entries "name@time", appended under the clock's lock.
class TimeLog {
 public:
  explicit TimeLog(VirtualClock& clock) : clock_(clock) {}
  void Add(const std::string& name) {
    std::lock_guard lock(clock_.Mutex());
    AddLocked(name);
  }
  // For callers that already hold the clock's mutex, such as timer callbacks.
  void AddLocked(const std::string& name) {
    entries_.push_back(name + "@" + std::to_string(clock_.Now()));
  }
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  VirtualClock& clock_;
  std::vector<std::string> entries_;
};

TEST(VirtualClockTest, StartsAtZeroAndASingleThreadsSleepsAddUpExactly) {
  VirtualClock clock;
  clock.AddParticipant();
  EXPECT_EQ(clock.Now(), 0);
  EXPECT_EQ(WaitFor(clock, 300), 300);
  EXPECT_EQ(WaitFor(clock, 300), 600);
  EXPECT_EQ(WaitFor(clock, 300), 900);
  clock.RemoveParticipant();
}

TEST(VirtualClockTest, InterleavedSleepersWakeInDeadlineOrderAtExactTimes) {
  VirtualClock clock;
  TimeLog log(clock);
  auto threads = StartParticipants(clock, {[&] {
                                             for (int i = 0; i < 4; ++i) {
                                               WaitFor(clock, 100);
                                               log.Add("a");
                                             }
                                           },
                                           [&] {
                                             for (int i = 0; i < 3; ++i) {
                                               WaitFor(clock, 130);
                                               log.Add("b");
                                             }
                                           }});
  JoinAll(threads);
  EXPECT_EQ(log.Entries(), (std::vector<std::string>{"a@100", "b@130", "a@200", "b@260", "a@300",
                                                     "b@390", "a@400"}));
}

// The notifier goes straight back to a long wait; the notified thread has not yet re-acquired
// the lock at that moment, and time must not jump past it.
TEST(VirtualClockTest, ANotifiedWaiterIsNotSkippedPastByTime) {
  // Repeated because the moment in which time could jump past the woken thread is a race that one
  // round may not hit.
  for (int round = 0; round < 200; ++round) {
    VirtualClock clock;
    bool ready = false;
    Millis wokeAt = -1;
    auto threads =
        StartParticipants(clock, {[&] {
                                    std::unique_lock lock(clock.Mutex());
                                    clock.WaitUntil(lock, kForever, [&] { return ready; });
                                    wokeAt = clock.Now();
                                  },
                                  [&] {
                                    WaitFor(clock, 100);
                                    std::unique_lock lock(clock.Mutex());
                                    ready = true;
                                    clock.NotifyAll();
                                    clock.WaitUntil(lock, clock.Now() + 1000, [] { return false; });
                                  }});
    JoinAll(threads);
    ASSERT_EQ(wokeAt, 100) << "round " << round;
  }
}

TEST(VirtualClockTest, TimersRunAtTheirTimesInOrderBeforeWaitersDueThen) {
  VirtualClock clock;
  TimeLog log(clock);
  clock.AddParticipant();
  {
    std::lock_guard lock(clock.Mutex());
    clock.AddTimer(300, [&] { log.AddLocked("d"); });
    clock.AddTimer(200, [&] { log.AddLocked("b"); });
    clock.AddTimer(100, [&] {
      log.AddLocked("a");
      // AddTimer takes an absolute time: this timer, added at 100 for 200, runs at 200, not 300.
      clock.AddTimer(200, [&] { log.AddLocked("c"); });
    });
  }
  WaitFor(clock, 200);
  log.Add("waiter");
  // Nothing is due after 300, yet the wait still ends exactly at its deadline of 1000.
  EXPECT_EQ(WaitFor(clock, 800), 1000);
  clock.RemoveParticipant();
  EXPECT_EQ(log.Entries(),
            (std::vector<std::string>{"a@100", "b@200", "c@200", "waiter@200", "d@300"}));
}

TEST(VirtualClockTest, HaltsAtTheLimitThrowingOnTheUiThreadOnly) {
  VirtualClock clock;
  clock.AddParticipant();  // the first participant: this thread is the UI thread
  {
    std::lock_guard lock(clock.Mutex());
    clock.SetLimit(1000);
  }
  // Starts true so that the false the worker's wait returns at the halt is seen.
  bool workerReady = true;
  Millis workerWokeAt = -1;
  auto threads = StartParticipants(clock, {[&] {
                                     std::unique_lock lock(clock.Mutex());
                                     workerReady =
                                         clock.WaitUntil(lock, 5000, [] { return false; });
                                     workerWokeAt = clock.Now();
                                   }});
  // The clock halts at 1000 on the way to 5000: this thread, the first participant, gets
  // ClockHalted while the worker's wait returns false at 1000.
  EXPECT_THROW(WaitFor(clock, 5000), ClockHalted);
  JoinAll(threads);
  EXPECT_TRUE(clock.Halted());
  EXPECT_EQ(clock.Now(), 1000);
  EXPECT_FALSE(workerReady);
  EXPECT_EQ(workerWokeAt, 1000);
  EXPECT_THROW(WaitFor(clock, 1), ClockHalted);
  clock.RemoveParticipant();
}

TEST(VirtualClockTest, HaltsWhenNothingCanHappenAnyMore) {
  VirtualClock clock;
  clock.AddParticipant();
  WaitFor(clock, 250);
  std::unique_lock lock(clock.Mutex());
  // The only participant waits forever and no timer is set, so the clock halts where it stands, at
  // 250.
  EXPECT_THROW(clock.WaitUntil(lock, kForever, [] { return false; }), ClockHalted);
  EXPECT_TRUE(clock.Halted());
  EXPECT_EQ(clock.Now(), 250);
  lock.unlock();
  clock.RemoveParticipant();
}

TEST(VirtualClockTest, TenThousandSleepsOnTwoThreadsStayExact) {
  VirtualClock clock;
  auto threads = StartParticipants(clock, {[&] {
                                             for (int i = 0; i < 5000; ++i) WaitFor(clock, 1);
                                           },
                                           [&] {
                                             for (int i = 0; i < 5000; ++i) WaitFor(clock, 2);
                                           }});
  JoinAll(threads);
  // 5000 sleeps of 1 and 5000 of 2 both run from 0; the second thread ends last, at 10000.
  EXPECT_EQ(clock.Now(), 10000);
}

}  // namespace
}  // namespace rh::sys
