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
  // deadline). `ready` is evaluated with the lock held. Returns the last value of `ready()`.
  virtual bool WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                         const std::function<bool()>& ready) = 0;

  // Call with the lock held after changing anything that some waiter's `ready` looks at.
  virtual void NotifyAll() = 0;

  // Threads that wait on this clock announce themselves, so that the virtual clock knows when
  // all of them are waiting. The thread service does this for every thread it starts; the run
  // time does it for the UI thread. Called without the lock held.
  virtual void AddParticipant() = 0;
  virtual void RemoveParticipant() = 0;

 private:
  std::mutex mutex_;
};

}  // namespace rh::sys
