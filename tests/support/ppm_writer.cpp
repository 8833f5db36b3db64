#include "tests/support/ppm_writer.h"

#include <fstream>
#include <vector>

namespace rh::test {

bool WritePpm(const gfx::Bitmap& bitmap, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
  std::vector<char> row(static_cast<std::size_t>(bitmap.Width()) * 3);
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      gfx::Pixel p = bitmap.At(x, y);
      row[x * 3] = static_cast<char>(gfx::RedOf(p));
      row[x * 3 + 1] = static_cast<char>(gfx::GreenOf(p));
      row[x * 3 + 2] = static_cast<char>(gfx::BlueOf(p));
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

}  // namespace rh::test
