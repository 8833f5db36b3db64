#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::image {

// The bitmap as an uncompressed 24-bit BMP file, bottom-up as most readers expect; alpha is
// dropped.
std::vector<std::uint8_t> EncodeBmp(const gfx::Bitmap& bitmap);

}  // namespace rh::image
