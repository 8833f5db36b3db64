#pragma once

#include <functional>

#include "platform/backend/backend.h"
#include "platform/sys/clock.h"

namespace rh::gui {

// The loops of the UI thread. One turn waits for input (or a posted call, or a timer) until a
// deadline, handles what came, destroys the windows asked for and repaints the damage. Turns
// nest: a handler may run a loop of its own (process-pending-events, a message box, a popup
// menu), to any depth.
namespace event_loop {

// Returns true when input came from the backend.
bool Turn(sys::Millis deadline);
// Handles everything pending without waiting, then returns.
void ProcessPending();
// Turns until `done` is true; `done` is checked before each turn.
void RunUntil(const std::function<bool()>& done);

}  // namespace event_loop
}  // namespace rh::gui
