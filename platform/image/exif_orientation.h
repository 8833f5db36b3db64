#pragma once

#include <cstdint>
#include <span>

#include "platform/gfx/bitmap.h"

namespace rh::image {

// The EXIF orientation of a JPEG file (1 to 8; 1 is upright), from the tag 0x0112 of the first
// image directory of its APP1 "Exif" segment. 1 when the file is no JPEG, has no such tag or its
// value is out of range. Never reads outside `bytes`.
int ExifOrientation(std::span<const std::uint8_t> bytes);

// "upright", "mirrored", "turned 180 degrees", "turned 90 degrees clockwise", ...: what the
// camera stored, in words.
const char* OrientationName(int orientation);

// `bitmap` turned upright for its EXIF `orientation`: for 5 to 8 the sides swap.
gfx::Bitmap Upright(const gfx::Bitmap& bitmap, int orientation);

}  // namespace rh::image
