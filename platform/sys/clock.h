#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

namespace rh::sys {

// Milliseconds on a clock; only differences mean anything.
using Millis = std::int64_t;
constexpr Millis kForever = std::numeric_limits<Millis>::max();

// Thrown by a virtual clock's WaitUntil on the UI thread once the clock has halted: at its time
// limit, or when every participant waits for something that can no longer happen. The run time
// catches it to end a headless run.
struct ClockHalted {};

// Time is a service: every wait of every thread of the run time goes through one Clock. The real
// clock sleeps; the virtual clock jumps straight to the next deadline once every participating
// thread is waiting and none of them can go on, so timed behaviour is exact and fast in tests.
//
// The clock's mutex is also the one lock of the run time's cross-thread hand-overs (the event
// queue, cross-thread calls, cancel tokens): a wait can only be judged "stuck" by the virtual
// clock when the conditions it waits for are guarded by the same lock.
class Clock {
 public:
  virtual ~Clock() = default;

  virtual Millis Now() = 0;

  std::mutex& Mutex() { return mutex_; }

  // `lock` holds Mutex(). Blocks until `ready()` is true or Now() >= `deadline` (kForever: no
  // deadline). `ready` is evaluated with the lock held, only on the waiting thread. Returns the
  // last value of `ready()`. Once the clock has halted it returns at once: false on any thread
  // but the UI thread, where it throws ClockHalted (unless `ready()` is already true).
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                         const std::function<bool()>& ready) = 0;

  // Call with the lock held after changing anything that some waiter's `ready` looks at.
  virtual void NotifyAll() = 0;

  // Threads that wait on this clock announce themselves, so that the virtual clock knows when
  // all of them are waiting. The thread service does this for every thread it starts; the run
  // time does it for the UI thread. Called without the lock held. The thread that calls
  // AddParticipant first is the clock's UI thread. Every thread that waits on a virtual clock
  // must be a participant, or time may jump while a participant is still running.
  virtual void AddParticipant() = 0;
  virtual void RemoveParticipant() = 0;

  // True once the clock has stopped for good; a real clock never halts. Any thread, any lock.
  virtual bool Halted() { return false; }

  // The shortest time that a sleep of a thread started by the thread service lasts. On a
  // virtual clock a worker that sleeps 0 ms in a loop would otherwise hold time still for ever;
  // a real clock needs none.
  virtual Millis ShortestSleep() { return 0; }

 private:
  std::mutex mutex_;
};

}  // namespace rh::sys
