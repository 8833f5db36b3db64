#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/jpeg_decoder.h"

// Any bytes, straight to the decoder (not through sniffing, which would turn most inputs away).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  rh::image::DecodeJpeg(bytes, {});
  if (size > 0) {
    // DCT scaling takes other paths through the library.
    rh::image::DecodeJpeg(bytes, {rh::gfx::Size{data[0], 1}});
  }
  return 0;
}
