#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gui/runtime.h"
#include "platform/sys/clock.h"

namespace rh::gui {

// One-shot timers of the UI thread, one per component at most (the animation of a picture
// box). Timers refer to their component by id, so a timer of a component that is gone fires
// into nothing.
class TimerSet {
 public:
  void Schedule(ComponentRef component, sys::Millis deadline);
  void Cancel(ComponentRef component);
  void CancelWindow(std::uint32_t window);
  // The earliest deadline; kForever when there is none.
  sys::Millis NextDeadline() const;
  // Removes and returns the timers due at `now`.
  std::vector<ComponentRef> TakeDue(sys::Millis now);
  void Clear() { deadlines_.clear(); }

 private:
  std::map<std::pair<std::uint32_t, std::uint32_t>, sys::Millis> deadlines_;
};

}  // namespace rh::gui
