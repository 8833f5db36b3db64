#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::test {

// One character per pixel, so that a small fixture or an expected result reads as a picture.
using Palette = std::map<char, gfx::Pixel>;

// A bitmap from equally long rows of palette characters. A character not in the palette, or
// rows of unequal length, fail the current test and leave the pixel black.
gfx::Bitmap BitmapFromRows(const std::vector<std::string>& rows, const Palette& palette);

// The bitmap as rows of palette characters; a pixel not in the palette shows as '?'.
std::vector<std::string> RowsFromBitmap(const gfx::Bitmap& bitmap, const Palette& palette);

}  // namespace rh::test
