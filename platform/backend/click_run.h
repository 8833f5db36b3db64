#pragma once

#include "platform/backend/backend.h"

namespace rh::backend {

// Counts runs of clicks, the one rule of both backends: a press of the same button on the same
// window, within kClickMillis and kClickDistance (on each axis) of the previous press, continues
// its run. A release belongs to the run of the last press when it is of the same button on the
// same window; otherwise it counts as a single click.
class ClickRun {
 public:
  static constexpr sys::Millis kClickMillis = 500;
  static constexpr int kClickDistance = 4;

  // The clicks of the run that this press continues or starts.
  int Press(NativeId window, MouseButton button, sys::Millis time, gfx::Point screen);
  int Release(NativeId window, MouseButton button) const;
  // Ends the run of a window that is gone.
  void Forget(NativeId window);

 private:
  bool Continues(NativeId window, MouseButton button, sys::Millis time, gfx::Point screen) const;

  NativeId window_ = 0;
  MouseButton button_ = MouseButton::None;
  sys::Millis time_ = 0;
  gfx::Point screen_;
  int clicks_ = 0;
};

}  // namespace rh::backend
