#pragma once

#include <functional>

#include "platform/backend/backend.h"
#include "platform/sys/clock.h"

namespace rh::gui {

// The loops of the UI thread. One turn waits for input (or a posted call, or a timer) until a
// deadline, handles what came, destroys the windows asked for and repaints the damage. Turns
// nest: a handler may run a loop of its own (process-pending-events, a message box, a popup
// menu), to any depth.
class EventLoop {
 public:
  // Returns true when input came from the backend.
  static bool Turn(sys::Millis deadline);
  // Handles everything pending without waiting, then returns.
  static void ProcessPending();
  // Turns until `done` is true; `done` is checked before each turn.
  static void RunUntil(const std::function<bool()>& done);

 private:
  static void Dispatch(const backend::InputEvent& event);
  static void FireTimers();
  static void Settle();
};

}  // namespace rh::gui
