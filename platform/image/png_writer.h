#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::image {

// The bitmap as a PNG file (8-bit RGBA, alpha kept as it is). Empty when libpng fails.
std::vector<std::uint8_t> EncodePng(const gfx::Bitmap& bitmap);

// How hard the writer works at a small file. Fastest takes about a quarter of the time for a
// file about a third larger: for screenshots taken in series.
enum class PngEffort { Smallest, Fastest };

// Writes the bitmap as a PNG file at `path` in one pass; false when encoding or writing fails.
bool WritePng(const gfx::Bitmap& bitmap, const std::string& path,
              PngEffort effort = PngEffort::Smallest);

}  // namespace rh::image
