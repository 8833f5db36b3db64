/*
 * Routes virtual pointer and key actions to the windows of a WindowStack and appends the resulting
 * InputEvents. Each pointer action first updates pointer_, then picks its target through
 * PointerTarget. That target is the grabbing window while grab_ is set, else the topmost window
 * showing a pixel there. Press sets the grab, and Release ends it once buttonsHeld_ counts down to
 * zero. Forget has to be called for a destroyed window so that its id stops holding the grab.
 */
#include "platform/backend/headless/input_router.h"

namespace rh::backend {

void InputRouter::Move(gfx::Point screen, std::vector<InputEvent>& out) {
  pointer_ = screen;
  if (const HeadlessWindow* target = PointerTarget()) {
    // Over the bare desktop or a keyed-out pixel, pointer_ still moves but no event goes out.
    Emit(InputKind::PointerMove, *target, MouseButton::None, 1, out);
  }
}

void InputRouter::Press(MouseButton button, gfx::Point screen, sys::Millis now,
                        std::vector<InputEvent>& out) {
  // The move event is appended first, so the window sees the new position before the button.
  if (screen != pointer_) Move(screen, out);
  const HeadlessWindow* target = PointerTarget();
  if (target == nullptr) return;
  const int clicks = clickRun_.Press(target->Id(), button, now, screen);
  // While a grab is held, the target is the grabbing window itself, so the grab cannot pass to
  // another window until every held button is up.
  grab_ = target->Id();
  ++buttonsHeld_;
  Emit(InputKind::ButtonDown, *target, button, clicks, out);
}

void InputRouter::Release(MouseButton button, gfx::Point screen, std::vector<InputEvent>& out) {
  if (screen != pointer_) Move(screen, out);
  const HeadlessWindow* target = PointerTarget();
  // The target is taken before the grab may end. So after pressing in A and dragging over B, the
  // ButtonUp still goes to A.
  if (grab_ != 0 && --buttonsHeld_ == 0) grab_ = 0;
  if (target == nullptr) return;
  Emit(InputKind::ButtonUp, *target, button, clickRun_.Release(target->Id(), button), out);
}

void InputRouter::PressKey(Key key, std::vector<InputEvent>& out) {
  // WindowStack ids start at 1, so a target of 0 finds no window and the key is dropped.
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
  clickRun_.Forget(window);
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
  // The position is relative to the window: pointer (130,40) over a window at (100,20) gives
  // (30,20). During a grab it can fall outside the window.
  event.position = {pointer_.x - rect.x, pointer_.y - rect.y};
  event.screenPosition = pointer_;
  event.button = button;
  event.clicks = clicks;
  out.push_back(event);
}

}  // namespace rh::backend
