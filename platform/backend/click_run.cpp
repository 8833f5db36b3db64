/*
 * Keeps the state of the latest press so that each new press either extends that press's click run
 * or starts a new one at 1, while releases only read that state.
 */
#include "platform/backend/click_run.h"

#include <cstdlib>

namespace rh::backend {

int ClickRun::Press(NativeId window, MouseButton button, sys::Millis time, gfx::Point screen) {
  // Example: a left press 300 ms after another on the same window, 2 px away on each axis,
  // continues a run of 1 and gets 2.
  const int clicks = Continues(window, button, time, screen) ? clicks_ + 1 : 1;
  window_ = window;
  button_ = button;
  time_ = time;
  screen_ = screen;
  clicks_ = clicks;
  return clicks;
}

int ClickRun::Release(NativeId window, MouseButton button) const {
  return window_ == window && button_ == button ? clicks_ : 1;
}

void ClickRun::Forget(NativeId window) {
  // Resetting clicks_ to 0 makes Continues fail, so the next press starts at 1 whatever its
  // window.
  if (window_ == window) *this = ClickRun();
}

bool ClickRun::Continues(NativeId window, MouseButton button, sys::Millis time,
                         gfx::Point screen) const {
  // A clock that went back (the X server's wraps after 49 days) starts a new run.
  return clicks_ > 0 && window_ == window && button_ == button && time >= time_ &&
         time - time_ <= kClickMillis && std::abs(screen.x - screen_.x) <= kClickDistance &&
         std::abs(screen.y - screen_.y) <= kClickDistance;
}

}  // namespace rh::backend
