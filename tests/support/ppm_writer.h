#pragma once

#include <string>

#include "platform/gfx/bitmap.h"

namespace rh::test {

// Writes `bitmap` as a binary PPM (alpha dropped), a format every image viewer opens. Returns
// false when the file cannot be written.
// FIXME: write PNG through the picture library's writer once it exists, to keep alpha.
bool WritePpm(const gfx::Bitmap& bitmap, const std::string& path);

}  // namespace rh::test
