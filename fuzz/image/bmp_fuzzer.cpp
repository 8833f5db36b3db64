/*
 * Feeds each fuzz input to the BMP decoder whole, scaled and cropped.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/image/decode_every_way.h"
#include "platform/image/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rh::image::DecodeEveryWay(rh::image::DecodeBmp, data, size);
  return 0;
}
