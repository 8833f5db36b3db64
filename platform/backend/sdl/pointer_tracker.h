#pragma once

#include <optional>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/x11_calls.h"

namespace rh::backend {

// Turns the X server's pointer events into input events and counts runs of clicks: a press of
// the same button on the same window, within kClickMillis and kClickDistance of the previous
// press, continues its run.
//
// SDL's own mouse events are not used: SDL knows one pointer focus, drops what happens outside
// it, and captures the mouse for the window with the keyboard focus rather than for the one
// that was pressed.
class PointerTracker {
 public:
  static constexpr unsigned long kClickMillis = 500;
  static constexpr int kClickDistance = 4;

  // The input event for `event`, which happened on `window`; nothing for buttons other than
  // left, middle and right (the wheel among them).
  std::optional<InputEvent> Translate(const X11PointerEvent& event, NativeId window);
  // Forgets the run of clicks of a window that is gone.
  void Forget(NativeId window);

 private:
  struct Press {
    NativeId window = 0;
    MouseButton button = MouseButton::None;
    unsigned long time = 0;
    gfx::Point screen;
    int clicks = 0;
  };
  bool ContinuesRun(NativeId window, MouseButton button, const X11PointerEvent& event) const;

  Press last_;
};

}  // namespace rh::backend
