#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/gif_decoder.h"

// Any bytes, straight to the decoder (not through sniffing, which would turn most inputs away).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  rh::image::DecodeGif(bytes, {});
  return 0;
}
