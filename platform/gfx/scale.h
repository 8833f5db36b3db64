#pragma once

#include <optional>

#include "platform/gfx/bitmap.h"

namespace rh::gfx {

// Scales `source` to exactly `size`, the aspect ratio not kept. Shrinking averages the covered
// area, enlarging interpolates bilinearly; never nearest-neighbour. Nothing when `size` is not an
// allowed bitmap size.
std::optional<Bitmap> ScaleTo(const Bitmap& source, Size size);

}  // namespace rh::gfx
