/*
 * Checks that BitmapFromRows and RowsFromBitmap undo each other for a two-colour palette. It also
 * checks that a pixel later set to a colour outside the palette reads back as '?'.
 */
#include "tests/support/text_picture.h"

#include <gtest/gtest.h>

namespace rh::test {
namespace {

TEST(TextPictureTest, RowsRoundTripAndUnknownPixelsShowAsQuestionMarks) {
  const Palette palette = {{'.', gfx::MakePixel(0, 0, 0)}, {'R', gfx::MakePixel(255, 0, 0)}};
  gfx::Bitmap bitmap = BitmapFromRows({"R..", ".R."}, palette);
  ASSERT_EQ(bitmap.GetSize(), (gfx::Size{3, 2}));
  EXPECT_EQ(bitmap.At(1, 1), gfx::MakePixel(255, 0, 0));
  bitmap.Set(2, 0, gfx::MakePixel(1, 2, 3));
  EXPECT_EQ(RowsFromBitmap(bitmap, palette), (std::vector<std::string>{"R.?", ".R."}));
}

}  // namespace
}  // namespace rh::test
