#pragma once

#include <cstdint>
#include <span>

#include "platform/image/picture.h"

namespace rh::image {

// GIF through giflib, every frame composed and kept with its delay.
bool SniffGif(std::span<const std::uint8_t> bytes);
sys::Result<Picture> DecodeGif(std::span<const std::uint8_t> bytes, const DecodeOptions& options);

}  // namespace rh::image
