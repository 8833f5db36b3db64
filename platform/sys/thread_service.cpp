/*
 * Runs routines on std::threads whose Records sit in a map keyed by id, guarded by the clock's
 * mutex. Start registers a clock participant, stores a Record and launches Run. Run sets the
 * thread-local record, swallows the routine's exceptions, marks the record ended and deregisters.
 * Cancelling sets a flag and wakes the clock, and waits check CurrentThreadCancelled. Ended
 * threads are joined on the next Start, and CancelAndJoinAll drains the map until it stays empty.
 */
#include "platform/sys/thread_service.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace rh::sys {

// Each thread sees only its own record, or null if no service started it. The owner checks below
// keep one service from reading another's record.
thread_local ThreadService::Record* ThreadService::currentRecord_ = nullptr;

ThreadId ThreadService::Start(std::function<void()> routine) {
  JoinEnded();
  // Registered before it exists, so the clock cannot move before the thread reaches its first
  // wait.
  clock_.AddParticipant();
  std::unique_lock lock(clock_.Mutex());
  // Ids skip 0 when the 32-bit counter wraps, since 0 names no thread.
  if (++lastId_ == 0) ++lastId_;
  auto& record = threads_[lastId_];
  record = std::make_unique<Record>();
  record->owner = this;
  record->id = lastId_;
  try {
    // The lock is held across the launch, so Run's later lock to set ended waits until Start has
    // finished with the record.
    record->thread = std::thread(
        [this, started = record.get(), routine = std::move(routine)] { Run(*started, routine); });
  } catch (const std::exception&) {
    // std::thread reports a failed start with std::system_error. The record and participant are
    // then undone, the lock released as for RemoveParticipant in Run, and 0 returned.
    threads_.erase(lastId_);
    lock.unlock();
    clock_.RemoveParticipant();
    return 0;
  }
  return lastId_;
}

void ThreadService::Run(Record& record, const std::function<void()>& routine) {
  currentRecord_ = &record;
  try {
    routine();
  } catch (const ClockHalted&) {
  } catch (const ThreadCancelled&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "roseheart: a thread ended by an exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "roseheart: a thread ended by an unknown exception\n");
  }
  currentRecord_ = nullptr;
  {
    // The record stays in the map after it is marked ended, so JoinEnded or CancelAndJoinAll can
    // still join the thread.
    std::lock_guard lock(clock_.Mutex());
    record.ended = true;
  }
  // The thread is deregistered last, so the clock counts it until its routine and the ended mark
  // are done.
  clock_.RemoveParticipant();
}

void ThreadService::Cancel(ThreadId thread) {
  std::lock_guard lock(clock_.Mutex());
  auto found = threads_.find(thread);
  if (found == threads_.end() || found->second->ended) return;
  found->second->cancelled = true;
  clock_.NotifyAll();
}

bool ThreadService::CurrentThreadCancelled() const {
  const Record* record = currentRecord_;
  if (record == nullptr || record->owner != this) return false;
  // A halted clock counts as cancellation for every thread of this service, with no Cancel call.
  return record->cancelled.load() || clock_.Halted();
}

ThreadId ThreadService::CurrentThreadId() const {
  const Record* record = currentRecord_;
  return record != nullptr && record->owner == this ? record->id : 0;
}

bool ThreadService::Running(ThreadId thread) const {
  auto found = threads_.find(thread);
  // Only cancelled is atomic; threads_ and ended need the clock's lock, hence the rule in the
  // header.
  return found != threads_.end() && !found->second->ended && !found->second->cancelled.load();
}

void ThreadService::Sleep(Millis ms) {
  std::unique_lock lock(clock_.Mutex());
  const Millis now = clock_.Now();
  // Only the service's own threads get the clock's shortest sleep: the UI thread's waits stay
  // exact, and it never sleeps in an endless loop.
  const Millis shortest = CurrentThreadId() != 0 ? clock_.ShortestSleep() : 0;
  const Millis wait = std::max({ms, shortest, Millis{0}});
  // Comparing against kForever - now avoids the overflow that now + wait could cause, so a huge
  // wait becomes kForever.
  const Millis deadline = wait >= kForever - now ? kForever : now + wait;
  // Timeout and cancellation are not told apart; both simply return.
  clock_.WaitUntil(lock, deadline, [this] { return CurrentThreadCancelled(); });
}

void ThreadService::CancelAndJoinAll() {
  // A joined thread may have started new ones into the emptied map, so the loop repeats until a
  // round finds none.
  for (;;) {
    Records taken;
    {
      std::lock_guard lock(clock_.Mutex());
      if (threads_.empty()) return;
      for (auto& [id, record] : threads_) record->cancelled = true;
      clock_.NotifyAll();
      // Joining happens outside the lock, because each exiting thread takes it in Run to set
      // ended.
      taken.swap(threads_);
    }
    JoinAll(taken);
  }
}

void ThreadService::JoinEnded() {
  Records ended;
  {
    std::lock_guard lock(clock_.Mutex());
    for (auto it = threads_.begin(); it != threads_.end();) {
      if (it->second->ended) {
        // extract moves the node whole, so the Record's address, which its thread holds, does not
        // change.
        ended.insert(threads_.extract(it++));
      } else {
        ++it;
      }
    }
  }
  JoinAll(ended);
}

void ThreadService::JoinAll(Records& records) {
  // Each record here was removed from threads_ under the lock, so no thread is joined twice.
  for (auto& [id, record] : records) record->thread.join();
}

}  // namespace rh::sys
