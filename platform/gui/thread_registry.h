#pragma once

#include <cstdint>

#include "platform/gui/runtime.h"
#include "platform/sys/clock.h"
#include "platform/sys/thread_service.h"

namespace rh::gui {

// The program's threads, over the thread service. Ending is cooperative: the thread's waits
// wake, and at its next call into the run time it unwinds (sys::ThreadCancelled) to its start.
class ThreadRegistry {
 public:
  explicit ThreadRegistry(sys::Clock& clock) : service_(clock) {}

  // Call without the clock's lock.
  ThreadHandle Start(void (*routine)());
  void End(ThreadHandle thread) { service_.Cancel(thread.id); }
  // Ends every thread and joins them all. UI thread only.
  void EndAllAndJoin() { service_.CancelAndJoinAll(); }

  // The calling thread's id; 0 on the UI thread and on threads not started here.
  std::uint32_t Current() const { return service_.CurrentThreadId(); }
  // Whether `thread` has been ended or has ended, so that nothing waits any more for the calls
  // it posted; false for 0, the UI thread. With the clock's lock held.
  bool Ended(std::uint32_t thread) const { return thread != 0 && !service_.Running(thread); }
  // True on a thread that has been ended (or whose clock has halted). Any lock state.
  bool CurrentCancelled() const { return service_.CurrentThreadCancelled(); }
  void UnwindIfCancelled() const;

  // Waits `ms` milliseconds without processing anything; an ended thread unwinds instead.
  void Sleep(int ms);

 private:
  sys::ThreadService service_;
};

}  // namespace rh::gui
