#pragma once

#include <cstdint>
#include <span>

#include "platform/image/picture.h"

namespace rh::image {

// Windows and OS/2 bitmaps, read by our own code.
bool SniffBmp(std::span<const std::uint8_t> bytes);
sys::Result<Picture> DecodeBmp(std::span<const std::uint8_t> bytes, const DecodeOptions& options);

}  // namespace rh::image
