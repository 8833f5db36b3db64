#pragma once

#include <optional>
#include <string_view>

#include "platform/image/picture.h"

namespace rh::image {

// The ways a picture is not shown, worded the same by every decoder.
sys::Error UnrecognisedFormat();
sys::Error Broken(Format format, std::string_view why);
sys::Error TooLarge(long long width, long long height);

// Checks a size read from a header (which may exceed an int) against gfx::SizeAllowed before
// anything is allocated for it.
std::optional<sys::Error> CheckSize(Format format, long long width, long long height);

// A picture of one frame, `fileSize` as the file gives it; `opaque` when the format guarantees
// that every pixel is.
Picture StillPicture(gfx::Bitmap bitmap, gfx::Size fileSize, bool opaque = false);

}  // namespace rh::image
