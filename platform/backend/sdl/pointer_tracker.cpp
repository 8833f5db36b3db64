/*
 * Maps X pointer events to InputEvents for a given window, copying both positions and the Ctrl,
 * Shift and Alt flags. Presses and releases get their click counts from a per-window ClickRun, and
 * Forget drops a destroyed window's run.
 */
#include "platform/backend/sdl/pointer_tracker.h"

namespace rh::backend {

namespace {

std::optional<MouseButton> ButtonOf(unsigned xButton) {
  switch (xButton) {
    // Only X buttons 1, 2 and 3 give a button; every other number is dropped.
    case 1:
      return MouseButton::Left;
    case 2:
      return MouseButton::Middle;
    case 3:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<InputEvent> PointerTracker::Translate(const X11PointerEvent& event, NativeId window) {
  InputEvent out;
  out.window = window;
  out.position = event.position;
  out.screenPosition = event.screenPosition;
  out.modifiers =
      (event.control ? kModCtrl : 0) | (event.shift ? kModShift : 0) | (event.alt ? kModAlt : 0);
  // Motion returns before the button is looked at, so it passes whatever its button field holds.
  if (event.type == X11PointerEvent::Type::Motion) {
    out.kind = InputKind::PointerMove;
    return out;
  }
  std::optional<MouseButton> button = ButtonOf(event.button);
  if (!button) return std::nullopt;
  out.button = *button;
  if (event.type == X11PointerEvent::Type::Press) {
    out.kind = InputKind::ButtonDown;
    // The X event's time is cast to Millis for ClickRun's timing.
    out.clicks = clickRun_.Press(window, *button, static_cast<sys::Millis>(event.time),
                                 event.screenPosition);
  } else {
    out.kind = InputKind::ButtonUp;
    out.clicks = clickRun_.Release(window, *button);
  }
  return out;
}

void PointerTracker::Forget(NativeId window) {
  clickRun_.Forget(window);
}

}  // namespace rh::backend
