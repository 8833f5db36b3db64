#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <thread>
#include <vector>

#include "platform/sys/clock.h"

namespace rh::sys {

// The clock of headless runs. Time starts at 0 and moves only when every participant is inside
// WaitUntil and none of the waiters can go on (its condition true or its deadline reached); then
// it jumps to the earliest deadline of a waiter or a timer. A run is therefore exact and takes
// only as long as its threads compute.
//
// A waiter counts as able to go on from the moment it is notified until it has looked at its
// condition again on its own thread, so time never jumps past a thread that was woken but has not
// yet re-acquired the lock.
//
// The clock halts for good when nothing can happen any more (every participant waits without a
// deadline and no timer is left) or when the next deadline lies beyond the limit; Now() then
// stays at the limit, or at the last time when idle.
class VirtualClock final : public Clock {
 public:
  Millis Now() override { return now_.load(); }
  bool WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                 const std::function<bool()>& ready) override;
  void NotifyAll() override;
  void AddParticipant() override;
  void RemoveParticipant() override;
  bool Halted() override { return halted_.load(); }

  // Runs `fn` once time has reached `at`, while every participant waits; timers due at the same
  // time run in the order they were added, all before any waiter goes on, and afterwards every
  // waiter looks at its condition again. Call with Mutex() held. `fn` runs with Mutex() held, on
  // whichever thread moves the clock; it may add timers and notify, but must not wait.
  void AddTimer(Millis at, std::function<void()> fn);

  // Time does not go beyond `limit`: the clock halts instead. Call with Mutex() held.
  void SetLimit(Millis limit) { limit_ = limit; }

  // 0 (the default) keeps sleeps exact. A run whose worker sleeps 0 ms in a loop sets 1, so that
  // time, and with it scripted input, can still move on. Any thread, any lock.
  void SetShortestSleep(Millis ms) { shortestSleep_ = ms; }
  Millis ShortestSleep() override { return shortestSleep_.load(); }

 private:
  struct Waiter {
    Millis deadline = kForever;
    bool mayRun = false;  // notified, and not yet back to look at its condition
  };

  // With the lock held: while nobody can go on, runs due timers or moves time on (or halts).
  void AdvanceWhileStuck();
  bool Stuck() const;
  bool RunDueTimers();
  Millis NextEvent() const;
  void Halt(Millis at);
  bool IsUiThread() const { return std::this_thread::get_id() == uiThread_; }

  std::condition_variable wakeUp_;
  std::atomic<Millis> now_{0};
  std::atomic<bool> halted_{false};
  std::atomic<Millis> shortestSleep_{0};
  Millis limit_ = kForever;
  int participants_ = 0;
  std::thread::id uiThread_;
  std::vector<Waiter*> waiters_;
  std::multimap<Millis, std::function<void()>> timers_;
};

}  // namespace rh::sys
