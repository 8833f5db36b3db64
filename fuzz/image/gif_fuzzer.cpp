#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/image/decode_every_way.h"
#include "platform/image/animation.h"
#include "platform/image/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rh::image::DecodeEveryWay(rh::image::DecodeGif, data, size);
  // Played frame by frame, through the end of the first pass and into the next, with a budget
  // that keeps no frame and one that keeps them all.
  const rh::sys::Bytes bytes(std::vector<std::uint8_t>(data, data + size));
  for (std::size_t budget : {std::size_t{0}, std::size_t{1} << 20}) {
    if (auto animation = rh::image::Animation::Open(bytes, {5, 4}, budget)) {
      for (int i = 0; i < 8; ++i) animation->Advance();
    }
  }
  return 0;
}
