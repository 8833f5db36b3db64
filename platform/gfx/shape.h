#pragma once

#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::gfx {

// The pixels of `bitmap` (inside `area`) whose colour is not `key`, as disjoint rectangles: runs
// of each row, with equal runs of consecutive rows merged. This is a colour-keyed window's
// visible and clickable shape.
std::vector<Rect> OpaqueRects(const Bitmap& bitmap, Pixel key, Rect area);

}  // namespace rh::gfx
