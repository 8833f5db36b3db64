/*
 * Converts between bitmaps and rows of palette characters. Bad input is reported as a non-fatal
 * test failure (ADD_FAILURE), so the test goes on and the picture is built as far as it can be.
 */
#include "tests/support/text_picture.h"

#include <gtest/gtest.h>

namespace rh::test {

gfx::Bitmap BitmapFromRows(const std::vector<std::string>& rows, const Palette& palette) {
  int height = static_cast<int>(rows.size());
  // The width comes from the first row alone, and an empty list of rows asks gfx::Bitmap::Create
  // for a 0x0 bitmap.
  int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  auto bitmap = gfx::Bitmap::Create(width, height);
  if (!bitmap) {
    ADD_FAILURE() << "no bitmap of " << width << "x" << height;
    return {};
  }
  for (int y = 0; y < height; ++y) {
    if (static_cast<int>(rows[y].size()) != width) ADD_FAILURE() << "row " << y << " length";
    // Stops at whichever is shorter, the width or the row. A long row's extra characters are
    // ignored, and a short row sets only as many pixels as it has characters.
    for (int x = 0; x < width && x < static_cast<int>(rows[y].size()); ++x) {
      auto found = palette.find(rows[y][x]);
      if (found == palette.end()) {
        ADD_FAILURE() << "'" << rows[y][x] << "' is not in the palette";
        continue;
      }
      bitmap->Set(x, y, found->second);
    }
  }
  return std::move(*bitmap);
}

std::vector<std::string> RowsFromBitmap(const gfx::Bitmap& bitmap, const Palette& palette) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      char c = '?';
      // The whole palette is scanned without stopping, so when two characters map to the same
      // pixel, the later one in map order wins. For example, with 'a' and 'b' both black, black
      // shows as 'b'.
      for (const auto& [name, pixel] : palette) {
        if (pixel == bitmap.At(x, y)) c = name;
      }
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace rh::test
