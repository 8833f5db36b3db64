/*
 * Checks OpaqueRects, which covers a bitmap's non-key pixels inside a requested area with
 * rectangles given as x, y, width and height. Each row's runs of non-key pixels become rectangles.
 * A run matching one in the row above in left edge and width makes that rectangle taller. Results
 * come ordered by top row, then by left edge.
 */
#include "platform/gfx/shape.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/test_colors.h"
#include "tests/support/text_picture.h"

namespace rh::gfx {
namespace {

using Rects = std::vector<Rect>;

constexpr Pixel kShapeKey = test::kMagenta;
// Rows are written one character per pixel through this palette.
const test::Palette kShapePalette = {{'k', kShapeKey}, {'#', MakePixel(200, 0, 0)}, {'a', kShapeKey & 0x00FFFFFF}};

TEST(ShapeTest, RunsOfEqualRowsMergeIntoTallerRectangles) {
  const Bitmap bitmap = test::BitmapFromRows(
      {
          "k##kk#", "k##kk#", "k###k#", "kkkkkk",
          "#aaaa#",  // the key's colour at alpha 0 is still the key
      },
      kShapePalette);
  // Rows 0 and 1 share runs at x 1–2 and x 5, giving {1,0,2,2}; row 2's run x 1–3 is wider, so it
  // starts {1,2,3,1} while x 5 grows to height 3; the all-key row 3 ends both.
  EXPECT_EQ(OpaqueRects(bitmap, kShapeKey, bitmap.Bounds()), (Rects{
                                                            {1, 0, 2, 2},
                                                            {5, 0, 1, 3},
                                                            {1, 2, 3, 1},
                                                            {0, 4, 1, 1},
                                                            {5, 4, 1, 1},
                                                        }));
  // Only the area asked for counts, and an area reaching outside the bitmap is cut to it.
  EXPECT_EQ(OpaqueRects(bitmap, kShapeKey, {2, 1, 3, 3}), (Rects{{2, 1, 1, 1}, {2, 2, 2, 1}}));
  // Here x + width lies beyond int's range, yet the expected result is the plain clip: column 4 is
  // keyed in every row, leaving column 5.
  EXPECT_EQ(OpaqueRects(bitmap, kShapeKey, {4, -10, INT_MAX, INT_MAX}),
            (Rects{{5, 0, 1, 3}, {5, 4, 1, 1}}));
}

TEST(ShapeTest, FullyKeyedHasNoRectanglesAndFullyOpaqueHasOne) {
  const Bitmap keyed = *Bitmap::Create(5, 4, kShapeKey);
  EXPECT_TRUE(OpaqueRects(keyed, kShapeKey, keyed.Bounds()).empty());
  const Bitmap opaque = *Bitmap::Create(5, 4, MakePixel(1, 2, 3));
  EXPECT_EQ(OpaqueRects(opaque, kShapeKey, opaque.Bounds()), (Rects{{0, 0, 5, 4}}));
  // This area lies wholly above and left of the bitmap, so clipping leaves nothing.
  EXPECT_TRUE(OpaqueRects(opaque, kShapeKey, {INT_MIN, INT_MIN, 3, 3}).empty());
}

}  // namespace
}  // namespace rh::gfx
