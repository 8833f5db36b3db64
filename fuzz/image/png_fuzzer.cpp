/*
 * Hands the fuzzer's bytes, unchanged, to DecodeEveryWay with the PNG decoder, then returns zero.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/image/decode_every_way.h"
#include "platform/image/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rh::image::DecodeEveryWay(rh::image::DecodePng, data, size);
  return 0;
}
