#pragma once

#include <array>
#include <cstdint>

#include "state/show_state.h"

namespace roseheart {

// The heart tables HeartX and HeartY: the left and top edge of each of the 30 roses in a design
// frame of 800 x 600, point 1 at the notch between the lobes, then counter-clockwise on the
// screen. Tops above the frame are negative.
inline constexpr std::array<std::int32_t, 30> kHeartX{
    342, 307, 250, 168, 97,  48,  20,  12,  19,  49,  100, 160, 221, 277, 324,
    345, 389, 433, 489, 551, 610, 659, 674, 674, 671, 644, 595, 518, 451, 400};
inline constexpr std::array<std::int32_t, 30> kHeartY{
    81,  23,  -23, -41, -19, 31,  93,  157, 220, 278, 327, 367, 404, 449, 491,
    540, 485, 436, 388, 348, 301, 250, 192, 132, 77,  26,  -20, -37, -25, 22};

// Replaces both lists of `layout` with new copies of the tables.
void CopyHeartTables(HeartLayout& layout);

struct HeartPosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

// Where the rose of `point` (1-based) of `layout` goes on a screen of `width` x `height`: the
// design frame's centre on the screen's centre, computed in double precision and truncated
// toward zero. Nothing is clipped. A point outside the layout is a run-time error.
HeartPosition HeartPointPosition(const HeartLayout& layout, int point, int width, int height);

}  // namespace roseheart
