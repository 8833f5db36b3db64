#pragma once

#include <cstdint>
#include <span>

#include "platform/image/picture.h"

namespace rh::image {

// JPEG through libjpeg-turbo, reduced by DCT scaling when the options allow it.
bool SniffJpeg(std::span<const std::uint8_t> bytes);
sys::Result<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeOptions& options);

}  // namespace rh::image
