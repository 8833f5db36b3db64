#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::image {

// The bitmap as a PNG file (8-bit RGBA, alpha kept as it is). Empty when libpng fails.
std::vector<std::uint8_t> EncodePng(const gfx::Bitmap& bitmap);

// Writes EncodePng's result to `path`; false when encoding or writing fails.
bool WritePng(const gfx::Bitmap& bitmap, const std::string& path);

}  // namespace rh::image
