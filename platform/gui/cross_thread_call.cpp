/*
 * Hands closures from other threads to the UI thread through the application's queue, using the
 * clock's mutex for both the queue and the wait; every push is followed by waking the backend and
 * notifying the clock, so the loop and any clock waiter see it.
 */
#include "platform/gui/cross_thread_call.h"

namespace rh::gui {

void PostAndWait(std::function<void()> action) {
  Application& app = Application::Get();
  sys::Clock& clock = app.Clock();
  ThreadRegistry& threads = app.Threads();
  auto state = std::make_shared<CallState>();
  // Checked before pushing, so a thread already ended unwinds without queueing work.
  threads.UnwindIfCancelled();
  std::unique_lock lock(clock.Mutex());
  if (!app.Queue().Push({std::move(action), threads.Current(), state})) return;
  app.Backend().Wake();
  clock.NotifyAll();
  clock.WaitUntil(lock, sys::kForever, [&] {
    // Also wakes when this thread is ended or the queue closes; then the call may never have run.
    return state->done || threads.CurrentCancelled() || app.Queue().Closed();
  });
  lock.unlock();
  threads.UnwindIfCancelled();
}

void PostToUiThread(std::function<void()> action) {
  Application& app = Application::Get();
  sys::Clock& clock = app.Clock();
  std::lock_guard lock(clock.Mutex());
  // Thread 0 and no state: the call is never skipped for an ended thread, and nobody is marked
  // done.
  if (!app.Queue().Push({std::move(action), 0, nullptr})) return;
  app.Backend().Wake();
  clock.NotifyAll();
}

void ParkUntilEnded() {
  Application& app = Application::Get();
  sys::Clock& clock = app.Clock();
  ThreadRegistry& threads = app.Threads();
  std::unique_lock lock(clock.Mutex());
  clock.WaitUntil(lock, sys::kForever,
                  [&] { return threads.CurrentCancelled() || app.Queue().Closed(); });
  throw sys::ThreadCancelled{};
}

}  // namespace rh::gui
