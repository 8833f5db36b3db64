#pragma once

#include <cstdint>
#include <span>

#include "platform/image/picture.h"

namespace rh::image {

// PNG through libpng, every colour type and bit depth, alpha kept.
bool SniffPng(std::span<const std::uint8_t> bytes);
sys::Result<Picture> DecodePng(std::span<const std::uint8_t> bytes, const DecodeOptions& options);

}  // namespace rh::image
