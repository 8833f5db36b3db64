/*
 * Writes a bitmap as a binary PPM: a text header with the width, height and maximum value 255,
 * then the rows top to bottom, each pixel as three bytes of red, green and blue with alpha
 * dropped.
 */
#include "tests/support/ppm_writer.h"

#include <fstream>
#include <vector>

namespace rh::test {

bool WritePpm(const gfx::Bitmap& bitmap, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
  // One row buffer is reused, and each row goes out in a single write.
  std::vector<char> row(static_cast<std::size_t>(bitmap.Width()) * 3);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      gfx::Pixel p = bitmap.At(x, y);
      char* rgb = row.data() + static_cast<std::size_t>(x) * 3;
      rgb[0] = static_cast<char>(gfx::RedOf(p));
      rgb[1] = static_cast<char>(gfx::GreenOf(p));
      rgb[2] = static_cast<char>(gfx::BlueOf(p));
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  // The stream's state after all the writes: a failure to open the file or to write it gives
  // false.
  return static_cast<bool>(out);
}

}  // namespace rh::test
