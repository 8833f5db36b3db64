/*
 * Keeps at most one deadline per (window, component) id pair, and scheduling again replaces it.
 * TakeDue removes expired timers, so each fires once.
 */
#include "platform/gui/timer_set.h"

#include <algorithm>

namespace rh::gui {

void TimerSet::Schedule(ComponentRef component, sys::Millis deadline) {
  deadlines_[{component.window, component.component}] = deadline;
}

void TimerSet::Cancel(ComponentRef component) {
  deadlines_.erase({component.window, component.component});
}

void TimerSet::CancelWindow(std::uint32_t window) {
  // Removes every timer whose key carries this window id, whatever its component.
  std::erase_if(deadlines_, [&](const auto& entry) { return entry.first.first == window; });
}

sys::Millis TimerSet::NextDeadline() const {
  sys::Millis next = sys::kForever;
  for (const auto& [key, deadline] : deadlines_) next = std::min(next, deadline);
  return next;
}

std::vector<ComponentRef> TimerSet::TakeDue(sys::Millis now) {
  std::vector<ComponentRef> due;
  for (auto it = deadlines_.begin(); it != deadlines_.end();) {
    // A deadline equal to now counts as due: a timer set for 100 fires at now = 100.
    if (it->second <= now) {
      due.push_back({it->first.first, it->first.second});
      it = deadlines_.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

}  // namespace rh::gui
