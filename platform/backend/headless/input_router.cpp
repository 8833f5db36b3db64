#include "platform/backend/headless/input_router.h"

#include <cstdlib>

namespace rh::backend {

void InputRouter::Move(gfx::Point screen, std::vector<InputEvent>& out) {
  pointer_ = screen;
  if (const HeadlessWindow* target = PointerTarget()) {
    Emit(InputKind::PointerMove, *target, MouseButton::None, 1, out);
  }
}

void InputRouter::Press(MouseButton button, gfx::Point screen, sys::Millis now,
                        std::vector<InputEvent>& out) {
  if (screen != pointer_) Move(screen, out);
  const HeadlessWindow* target = PointerTarget();
  if (target == nullptr) return;
  const int clicks = ContinuesClicks(target->Id(), button, now) ? lastPress_.clicks + 1 : 1;
  lastPress_ = {target->Id(), button, now, screen, clicks};
  grab_ = target->Id();
  ++buttonsHeld_;
  Emit(InputKind::ButtonDown, *target, button, clicks, out);
}

void InputRouter::Release(MouseButton button, gfx::Point screen, std::vector<InputEvent>& out) {
  if (screen != pointer_) Move(screen, out);
  const HeadlessWindow* target = PointerTarget();
  if (grab_ != 0 && --buttonsHeld_ == 0) grab_ = 0;
  if (target == nullptr) return;
  const bool sameRun = lastPress_.window == target->Id() && lastPress_.button == button;
  Emit(InputKind::ButtonUp, *target, button, sameRun ? lastPress_.clicks : 1, out);
}

void InputRouter::PressKey(Key key, std::vector<InputEvent>& out) {
  const HeadlessWindow* target = windows_.Find(windows_.KeyboardTarget());
  if (target == nullptr) return;
  InputEvent event;
  event.kind = InputKind::KeyDown;
  event.window = target->Id();
  event.key = key;
  out.push_back(event);
}

void InputRouter::Forget(NativeId window) {
  if (grab_ == window) {
    grab_ = 0;
    buttonsHeld_ = 0;
  }
  if (lastPress_.window == window) lastPress_ = {};
}

const HeadlessWindow* InputRouter::PointerTarget() const {
  if (grab_ != 0) return windows_.Find(grab_);
  return windows_.WindowAt(pointer_);
}

void InputRouter::Emit(InputKind kind, const HeadlessWindow& window, MouseButton button, int clicks,
                       std::vector<InputEvent>& out) const {
  const gfx::Rect rect = window.ScreenRect();
  InputEvent event;
  event.kind = kind;
  event.window = window.Id();
  event.position = {pointer_.x - rect.x, pointer_.y - rect.y};
  event.screenPosition = pointer_;
  event.button = button;
  event.clicks = clicks;
  out.push_back(event);
}

bool InputRouter::ContinuesClicks(NativeId window, MouseButton button, sys::Millis now) const {
  return lastPress_.window == window && lastPress_.button == button &&
         now - lastPress_.time <= kClickMillis &&
         std::abs(pointer_.x - lastPress_.screen.x) <= kClickDistance &&
         std::abs(pointer_.y - lastPress_.screen.y) <= kClickDistance;
}

}  // namespace rh::backend
