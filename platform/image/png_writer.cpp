#include "platform/image/png_writer.h"

#include <fstream>

#include <png.h>

namespace rh::image {

std::vector<std::uint8_t> EncodePng(const gfx::Bitmap& bitmap) {
  if (bitmap.IsEmpty()) return {};
  // libpng's simplified API reports failure by return value, so no setjmp is needed here. Our
  // 0xAARRGGBB words are blue, green, red, alpha bytes in memory.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.Data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.Data(), 0, nullptr)) {
    return {};
  }
  out.resize(size);
  return out;
}

bool WritePng(const gfx::Bitmap& bitmap, const std::string& path) {
  std::vector<std::uint8_t> png = EncodePng(bitmap);
  if (png.empty()) return false;
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace rh::image
