#pragma once

#include <optional>
#include <vector>

#include "platform/backend/click_run.h"
#include "platform/backend/headless/window_stack.h"
#include "platform/sys/clock.h"

namespace rh::backend {

// Turns what the pointer and keyboard do into input events for windows, as the display server
// routes them. The pointer goes to the topmost window showing a pixel under it; while a button
// is held, every pointer event goes to the window where the first button went down. Runs of
// clicks are counted by ClickRun. Keys go to WindowStack::KeyboardTarget().
class InputRouter {
 public:
  explicit InputRouter(const WindowStack& windows) : windows_(windows) {}

  // Each appends the events that the action produces to `out`. Pressing or releasing somewhere
  // else than the pointer is moves it there first.
  void Move(gfx::Point screen, std::vector<InputEvent>& out);
  void Press(MouseButton button, gfx::Point screen, sys::Millis now, std::vector<InputEvent>& out);
  void Release(MouseButton button, gfx::Point screen, std::vector<InputEvent>& out);
  void PressKey(Key key, std::vector<InputEvent>& out);

  // Drops the grab and the run of clicks of a window that is gone.
  void Forget(NativeId window);
  gfx::Point Pointer() const { return pointer_; }

 private:
  // The grabbing window, or else the one under the pointer; nothing over the bare desktop.
  const HeadlessWindow* PointerTarget() const;
  void Emit(InputKind kind, const HeadlessWindow& window, MouseButton button, int clicks,
            std::vector<InputEvent>& out) const;

  const WindowStack& windows_;
  gfx::Point pointer_;
  NativeId grab_ = 0;
  int buttonsHeld_ = 0;  // pressed inside the grab window, not yet released
  ClickRun clickRun_;
};

}  // namespace rh::backend
