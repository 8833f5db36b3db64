#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::image {

// The bitmap as a baseline JPEG file (alpha dropped) at `quality` 1 to 100. Empty when libjpeg
// fails.
std::vector<std::uint8_t> EncodeJpeg(const gfx::Bitmap& bitmap, int quality);

}  // namespace rh::image
