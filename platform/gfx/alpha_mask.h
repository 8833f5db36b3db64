#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"

namespace rh::gfx {

// 8-bit coverage, 0 = nothing, 255 = fully covered; rendered text comes as one of these.
struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
  // Holds every pixel with coverage, so that a painter may skip the rest; empty when none has.
  Rect ink;

  std::uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
  bool IsEmpty() const { return width == 0 || height == 0; }
};

}  // namespace rh::gfx
