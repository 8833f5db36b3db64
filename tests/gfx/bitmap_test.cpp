#include "platform/gfx/bitmap.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/huge_page_advice.h"

namespace rh::gfx {
namespace {

TEST(BitmapTest, SizeAllowedHoldsSidesAndArea) {
  struct Case {
    int width, height;
    bool allowed;
  };
  const Case cases[] = {
      {1, 1, true},
      {kMaxSide, 4096, true},
      {8192, 8192, true},
      {0, 10, false},
      {10, 0, false},
      {-1, 10, false},
      {kMaxSide + 1, 1, false},
      {1, kMaxSide + 1, false},
      {kMaxSide, kMaxSide, false},
      {8193, 8192, false},
      {INT_MAX, INT_MAX, false},
      {INT_MIN, INT_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
    // Creating the large allowed sizes would only cost the test machine memory.
    if (!c.allowed) {
      EXPECT_FALSE(Bitmap::Create(c.width, c.height)) << c.width << "x" << c.height;
    }
  }
}

TEST(BitmapTest, CreateFillsAndFillOverwritesEveryPixel) {
  auto bitmap = Bitmap::Create(3, 2, MakePixel(1, 2, 3));
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->GetSize(), (Size{3, 2}));
  EXPECT_EQ(bitmap->ByteSize(), std::size_t{3} * 2 * sizeof(Pixel));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap->At(x, y), MakePixel(1, 2, 3));
  }
  bitmap->Fill(0x12345678u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap->At(x, y), 0x12345678u);
  }
}

// A picture of a screen's size is written once, at once, on the way to the first frame: all of
// its pixels lie in huge pages, asked for before that first write.
TEST(BitmapTest, ScreenSizedBitmapAsksForHugePages) {
  if (!test::KernelHasHugePages()) GTEST_SKIP() << "this kernel keeps no huge pages";
  for (const bool filled : {false, true}) {
    std::optional<Bitmap> bitmap =
        filled ? Bitmap::Create(1920, 1080) : Bitmap::CreateUnset(1920, 1080);
    ASSERT_TRUE(bitmap);
    for (int row : {0, 540, 1079}) {
      EXPECT_TRUE(test::HugePagesAdvised(bitmap->Row(row)))
          << (filled ? "Create" : "CreateUnset") << " row " << row;
    }
  }
}

}  // namespace
}  // namespace rh::gfx
