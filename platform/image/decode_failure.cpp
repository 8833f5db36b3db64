/*
 * Builds the error messages shared by the decoders, checks header sizes before anything is
 * allocated, and wraps a single bitmap as a picture.
 */
#include "platform/image/decode_failure.h"

#include <string>
#include <utility>

namespace rh::image {

sys::Error UnrecognisedFormat() {
  return {"unrecognised format"};
}

sys::Error Broken(Format format, std::string_view why) {
  return {std::string("broken ") + FormatName(format) + ": " + std::string(why)};
}

sys::Error TooLarge(long long width, long long height) {
  return {"too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels"};
}

std::optional<sys::Error> CheckSize(Format format, long long width, long long height) {
  if (width < 1 || height < 1) return Broken(format, "no width or height");
  // The cast to int is reached only after both sides are known to be within kMaxSide, thanks to
  // short-circuit evaluation.
  if (width > gfx::kMaxSide || height > gfx::kMaxSide ||
      !gfx::SizeAllowed(static_cast<int>(width), static_cast<int>(height))) {
    return TooLarge(width, height);
  }
  return std::nullopt;
}

Picture StillPicture(gfx::Bitmap bitmap, gfx::Size fileSize, bool opaque) {
  Picture picture;
  picture.fileSize = fileSize;
  // A delay of 0 marks a frame that never changes.
  picture.frames.push_back({std::move(bitmap), 0, opaque});
  return picture;
}

}  // namespace rh::image
