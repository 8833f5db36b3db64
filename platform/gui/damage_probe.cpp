/*
 * Both queries run on the UI thread and look the window up afresh each time, so a destroyed window
 * yields an empty record or an empty list.
 */
#include "platform/gui/damage_probe.h"

#include "platform/gui/cross_thread_call.h"
#include "platform/gui/lookup.h"

namespace rh::gui {

RepaintRecord RepaintsOf(WindowRef window) {
  return OnUiThread([window] {
    Window* live = LiveWindow(window);
    return live != nullptr ? live->Record() : RepaintRecord{};
  });
}

std::vector<gfx::Rect> PendingDamage(WindowRef window) {
  return OnUiThread([window] {
    Window* live = LiveWindow(window);
    return live != nullptr ? live->PendingDamage().Rects() : std::vector<gfx::Rect>{};
  });
}

}  // namespace rh::gui
