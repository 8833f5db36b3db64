#pragma once

#include <algorithm>
#include <optional>

#include "platform/gfx/geometry.h"

namespace rh::gui {

// Where a window or component goes when it is moved to (`left`, `top`): an omitted side keeps
// its size in `current`, and a negative one is none.
inline gfx::Rect MovedRect(gfx::Rect current, int left, int top, std::optional<int> width,
                           std::optional<int> height) {
  return {left, top, std::max(0, width.value_or(current.width)),
          std::max(0, height.value_or(current.height))};
}

}  // namespace rh::gui
