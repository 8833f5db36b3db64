#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/picture.h"

namespace rh::image {

// Any bytes, straight to one decoder (not through sniffing, which would turn most inputs away),
// whole, scaled to a size taken from the input (which takes other paths through the libraries,
// such as JPEG's DCT scaling) and cut to a corner.
template <typename Decoder>
void DecodeEveryWay(Decoder decode, const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  decode(bytes, DecodeOptions{});
  if (size == 0) return;
  decode(bytes,
         DecodeOptions{DecodeOptions::Fit::ScaledTo, {data[0] % 64 + 1, data[size - 1] % 64 + 1}});
  decode(bytes, DecodeOptions{DecodeOptions::Fit::CroppedTo, {data[0] % 8 + 1, 3}, true});
}

}  // namespace rh::image
