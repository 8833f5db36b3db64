#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/exif_orientation.h"

// Any bytes as a JPEG's metadata: the orientation is always one of the eight.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int orientation = rh::image::ExifOrientation(std::span(data, size));
  if (orientation < 1 || orientation > 8) std::abort();
  return 0;
}
