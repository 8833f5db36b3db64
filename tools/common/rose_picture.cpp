/*
 * Prepares rose pictures for the show. HasTransparentPixels scans the alpha of every pixel.
 * FitRose fills a kRoseSide square with the colour key, scales the picture down if needed, centres
 * it, and copies in only its mostly opaque pixels.
 */
#include "tools/common/rose_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/color.h"
#include "platform/gfx/scale.h"

namespace roseheart::tools {
namespace {

constexpr rh::gfx::Pixel kColorKey = rh::gfx::PixelFromColorRef(0xFF00FF);

}  // namespace

bool HasTransparentPixels(const rh::gfx::Bitmap& bitmap) {
  const rh::gfx::Pixel* pixels = bitmap.Data();
  // The cast comes first, so the product is computed in size_t.
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::any_of(pixels, pixels + count,
                     [](rh::gfx::Pixel p) { return rh::gfx::AlphaOf(p) != 255; });
}

rh::gfx::Bitmap FitRose(const rh::gfx::Bitmap& picture) {
  rh::gfx::Bitmap rose = *rh::gfx::Bitmap::Create(kRoseSide, kRoseSide, kColorKey);
  if (picture.IsEmpty()) return rose;
  // Capping at 1.0 means a picture is never enlarged. A 400 x 200 picture gets min(1, 0.25, 0.5) =
  // 0.25, which makes it 100 x 50.
  const double scale = std::min({1.0, static_cast<double>(kRoseSide) / picture.Width(),
                                 static_cast<double>(kRoseSide) / picture.Height()});
  // The floor of 1 keeps a thin side from rounding to 0. For 1000 x 1 the height, 0.1, rounds to 0
  // and becomes 1.
  const rh::gfx::Size size{std::max(1, static_cast<int>(std::lround(picture.Width() * scale))),
                           std::max(1, static_cast<int>(std::lround(picture.Height() * scale)))};
  std::optional<rh::gfx::Bitmap> scaled;
  if (size != picture.GetSize()) scaled = rh::gfx::ScaleTo(picture, size);
  const rh::gfx::Bitmap& source = scaled ? *scaled : picture;
  // A 100 x 50 picture gives left 0 and top 25.
  const int left = (kRoseSide - source.Width()) / 2;
  const int top = (kRoseSide - source.Height()) / 2;
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      rh::gfx::Pixel p = source.At(x, y);
      if (rh::gfx::AlphaOf(p) >= 128) rose.Set(left + x, top + y, p | rh::gfx::kOpaque);
    }
  }
  return rose;
}

}  // namespace roseheart::tools
