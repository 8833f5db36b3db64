#pragma once

#include <cstdint>
#include <vector>

namespace rh::text {

// One character rendered to 8-bit coverage, placed relative to the pen position on the baseline.
struct Glyph {
  int left = 0;  // from the pen to the left edge of the coverage
  int top = 0;   // from the baseline up to the top edge of the coverage
  int width = 0;
  int height = 0;
  int advance = 0;                     // whole pixels to the next pen position
  std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

}  // namespace rh::text
