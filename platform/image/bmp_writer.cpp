/*
 * Writes a bitmap as a 24-bit BMP file: a 14-byte file header, a 40-byte info header, then the
 * rows from bottom to top in blue, green, red byte order.
 */
#include "platform/image/bmp_writer.h"

namespace rh::image {
namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const gfx::Bitmap& bitmap) {
  constexpr std::uint32_t kHeaders = 14 + 40;
  const auto width = static_cast<std::uint32_t>(bitmap.Width());
  const auto height = static_cast<std::uint32_t>(bitmap.Height());
  // Example: width 5 gives 15 bytes, rounded up to 16, so each row gets one pad byte.
  const std::uint32_t stride = (width * 3 + 3) & ~3u;  // rows pad to four bytes
  const std::uint32_t pixelBytes = stride * height;
  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // The file size, followed by two reserved 16-bit fields of zero and the offset of the pixels.
  PutLe(out, kHeaders + pixelBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, kHeaders, 4);
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);   // planes
  PutLe(out, 24, 2);  // bits per pixel
  PutLe(out, 0, 4);   // no compression
  // The image size; the last two zero fields are the colours used and the colours important.
  PutLe(out, pixelBytes, 4);
  PutLe(out, 2835, 4);  // 72 dots per inch, both ways
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // A positive height means bottom-up rows, so the last row is written first.
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    const gfx::Pixel* row = bitmap.Row(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      out.push_back(gfx::BlueOf(row[x]));
      out.push_back(gfx::GreenOf(row[x]));
      out.push_back(gfx::RedOf(row[x]));
    }
    out.resize(out.size() + (stride - width * 3), 0);
  }
  return out;
}

}  // namespace rh::image
