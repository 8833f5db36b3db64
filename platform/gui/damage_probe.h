#pragma once

#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gui/runtime.h"
#include "platform/gui/surface.h"

namespace rh::gui {

// For tests, benchmarks and the preview tool: what the compositor repainted in a window, and
// the damage waiting for the next repaint. Empty for a window that is gone. UI thread.
RepaintRecord RepaintsOf(WindowRef window);
std::vector<gfx::Rect> PendingDamage(WindowRef window);

}  // namespace rh::gui
