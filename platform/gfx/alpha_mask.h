#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"

namespace rh::gfx {

// 8-bit coverage, 0 = nothing, 255 = fully covered; rendered text comes as one of these. A mask
// covers a width x height area but holds coverage only for its ink, the part where any pixel
// has some: a few lines of text in a screen-sized box cost the lines, not the box.
struct AlphaMask {
  int width = 0;
  int height = 0;
  // Holds every pixel with coverage and lies within the mask; empty when no pixel has any.
  Rect ink;
  std::vector<std::uint8_t> coverage;  // ink.width * ink.height, rows top to bottom

  // The coverage at (x, y) of the mask's area.
  std::uint8_t At(int x, int y) const {
    if (!ink.Contains({x, y})) return 0;
    return coverage[static_cast<std::size_t>(y - ink.y) * ink.width + (x - ink.x)];
  }
  bool IsEmpty() const { return width == 0 || height == 0; }
};

}  // namespace rh::gfx
