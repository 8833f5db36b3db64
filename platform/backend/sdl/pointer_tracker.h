#pragma once

#include <optional>

#include "platform/backend/backend.h"
#include "platform/backend/click_run.h"
#include "platform/backend/sdl/x11_calls.h"

namespace rh::backend {

// Turns the X server's pointer events into input events, with runs of clicks counted by
// ClickRun.
//
// SDL's own mouse events are not used: SDL knows one pointer focus, drops what happens outside
// it, and captures the mouse for the window with the keyboard focus rather than for the one
// that was pressed.
class PointerTracker {
 public:
  // The input event for `event`, which happened on `window`; nothing for buttons other than
  // left, middle and right (the wheel among them).
  std::optional<InputEvent> Translate(const X11PointerEvent& event, NativeId window);
  // Forgets the run of clicks of a window that is gone.
  void Forget(NativeId window);

 private:
  ClickRun clickRun_;
};

}  // namespace rh::backend
