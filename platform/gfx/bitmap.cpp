#include "platform/gfx/bitmap.h"

#include <algorithm>
#include <new>

namespace rh::gfx {

bool SizeAllowed(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  return static_cast<long long>(width) * height <= kMaxPixels;
}

std::optional<Bitmap> Bitmap::Create(int width, int height, Pixel fill) {
  std::optional<Bitmap> bitmap = CreateUnset(width, height);
  if (bitmap) bitmap->Fill(fill);
  return bitmap;
}

std::optional<Bitmap> Bitmap::CreateUnset(int width, int height) {
  if (!SizeAllowed(width, height)) return std::nullopt;
  Bitmap bitmap;
  try {
    bitmap.pixels_.resize(static_cast<std::size_t>(width) * height);
  } catch (const std::bad_alloc&) {
    // A picture too large for the memory at hand is an expected failure, not a crash.
    return std::nullopt;
  }
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
}

void Bitmap::Fill(Pixel p) {
  std::fill(pixels_.begin(), pixels_.end(), p);
}

}  // namespace rh::gfx
