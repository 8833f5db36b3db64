#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/gui/application.h"

namespace rh::gui {

// Posts `action` to the UI thread and blocks until the UI thread has run it and repainted. The
// wait is on the clock, so the virtual clock sees it, and it is cancellable: a thread that is
// ended unwinds (sys::ThreadCancelled) instead of waiting on, and its queued call is dropped.
void PostAndWait(std::function<void()> action);

// Queues `action` for the UI thread's next turn without waiting for it. It is never dropped.
void PostToUiThread(std::function<void()> action);

// Blocks the calling (non-UI) thread until it is ended, then unwinds it (sys::ThreadCancelled): for
// a worker whose request ends the program.
[[noreturn]] void ParkUntilEnded();

// Runs `operation` on the UI thread: directly when called there, posted and waited for from any
// other thread. Every operation of the run time goes through this.
template <typename Operation>
auto OnUiThread(Operation operation) -> decltype(operation()) {
  using Result = decltype(operation());
  if (Application::Get().OnUiThread()) return operation();
  if constexpr (std::is_void_v<Result>) {
    PostAndWait(std::move(operation));
  } else {
    // Shared with the closure, so that a caller that gives up leaves nothing dangling.
    auto result = std::make_shared<Result>();
    PostAndWait([result, operation] { *result = operation(); });
    return *result;
  }
}

}  // namespace rh::gui
