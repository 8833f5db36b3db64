#include "platform/backend/sdl/pointer_tracker.h"

#include <cstdlib>

namespace rh::backend {

namespace {

std::optional<MouseButton> ButtonOf(unsigned xButton) {
  switch (xButton) {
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
  if (event.type == X11PointerEvent::Type::Motion) {
    out.kind = InputKind::PointerMove;
    return out;
  }
  std::optional<MouseButton> button = ButtonOf(event.button);
  if (!button) return std::nullopt;
  out.button = *button;
  if (event.type == X11PointerEvent::Type::Press) {
    int clicks = ContinuesRun(window, *button, event) ? last_.clicks + 1 : 1;
    last_ = {window, *button, event.time, event.screenPosition, clicks};
    out.kind = InputKind::ButtonDown;
    out.clicks = clicks;
  } else {
    out.kind = InputKind::ButtonUp;
    out.clicks = last_.window == window && last_.button == *button ? last_.clicks : 1;
  }
  return out;
}

void PointerTracker::Forget(NativeId window) {
  if (last_.window == window) last_ = {};
}

bool PointerTracker::ContinuesRun(NativeId window, MouseButton button,
                                  const X11PointerEvent& event) const {
  return last_.clicks > 0 && last_.window == window && last_.button == button &&
         event.time - last_.time <= kClickMillis &&
         std::abs(event.screenPosition.x - last_.screen.x) <= kClickDistance &&
         std::abs(event.screenPosition.y - last_.screen.y) <= kClickDistance;
}

}  // namespace rh::backend
