#include "platform/image/png_writer.h"

#include <png.h>

namespace rh::image {

namespace {

png_image Describe(const gfx::Bitmap& bitmap, PngEffort effort) {
  // libpng's simplified API reports failure by return value, so no setjmp is needed here. Our
  // 0xAARRGGBB words are blue, green, red, alpha bytes in memory.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_BGRA;
  if (effort == PngEffort::Fastest) image.flags = PNG_IMAGE_FLAG_FAST;
  return image;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const gfx::Bitmap& bitmap) {
  if (bitmap.IsEmpty()) return {};
  png_image image = Describe(bitmap, PngEffort::Smallest);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.Data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.Data(), 0, nullptr)) {
    return {};
  }
  out.resize(size);
  return out;
}

bool WritePng(const gfx::Bitmap& bitmap, const std::string& path, PngEffort effort) {
  if (bitmap.IsEmpty()) return false;
  // Straight to the file: EncodePng compresses twice, once to learn the size. libpng removes a
  // file it could not finish.
  png_image image = Describe(bitmap, effort);
  return png_image_write_to_file(&image, path.c_str(), 0, bitmap.Data(), 0, nullptr) != 0;
}

}  // namespace rh::image
