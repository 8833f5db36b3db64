#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "platform/sys/clock.h"

namespace rh::sys {

// A thread started by a ThreadService; 0 names none.
using ThreadId = std::uint32_t;

// A routine may throw this to unwind a thread that has been cancelled; the service catches it at
// the thread's top like a normal return.
struct ThreadCancelled {};

// Starts, cancels and joins the program's threads. Each thread takes part in the clock from
// before it starts until it has ended, so a virtual clock never moves while a new thread has not
// yet reached its first wait. Ending is cooperative: Cancel sets the thread's flag and wakes
// every wait, and every wait of a thread looks at the flag. Threads are always joined, at the
// latest by CancelAndJoinAll or the destructor, never detached.
//
// One service per run of a program, made with that run's clock: nothing here is global, so one
// process can run several programs one after another.
class ThreadService {
 public:
  explicit ThreadService(Clock& clock) : clock_(clock) {}
  ~ThreadService() { CancelAndJoinAll(); }
  ThreadService(const ThreadService&) = delete;
  ThreadService& operator=(const ThreadService&) = delete;

  // Runs `routine` on a new thread at once; 0 when no thread can be made. An exception that
  // escapes `routine` ends the thread (other than ClockHalted and ThreadCancelled, it is reported
  // on standard error). Threads that have ended are joined here. Call without the clock's lock.
  ThreadId Start(std::function<void()> routine);

  // Sets the thread's cancel flag and wakes every wait on the clock. A thread that has ended, or
  // 0: nothing happens. Any thread; call without the clock's lock.
  void Cancel(ThreadId thread);

  // True on a thread of this service that has been cancelled or whose clock has halted; false
  // on every other thread. Cheap, and safe with or without the clock's lock, so that a wait's
  // condition can use it.
  bool CurrentThreadCancelled() const;
  // The calling thread's id; 0 on a thread this service did not start (the UI thread).
  ThreadId CurrentThreadId() const;
  // Whether `thread` was started here and has neither been cancelled nor ended. With the clock's
  // lock held.
  bool Running(ThreadId thread) const;

  // Waits `ms` milliseconds on the clock (a negative value counts as 0, and no sleep is shorter
  // than the clock's ShortestSleep()), returning at once when the calling thread is or gets
  // cancelled. Processes nothing. Call without the clock's lock.
  void Sleep(Millis ms);

  // Cancels every thread and joins them all, including threads started meanwhile. Call without
  // the clock's lock, from a thread that this service did not start.
  void CancelAndJoinAll();

 private:
  struct Record {
    const ThreadService* owner = nullptr;
    ThreadId id = 0;
    std::atomic<bool> cancelled{false};
    bool ended = false;  // guarded by the clock's mutex
    std::thread thread;
  };
  using Records = std::map<ThreadId, std::unique_ptr<Record>>;

  void Run(Record& record, const std::function<void()>& routine);
  void JoinEnded();
  static void JoinAll(Records& records);

  static thread_local Record* currentRecord_;

  Clock& clock_;
  ThreadId lastId_ = 0;  // guarded by the clock's mutex, like threads_
  Records threads_;
};

}  // namespace rh::sys
