/*
 * Checks Painter drawing into a Bitmap: Save and Restore around Translate and ClipTo, fills and
 * bitmap and mask draws held inside the clip, colour-keyed, blended and raw copies, and offsets or
 * rectangles at the ends of the int range. Expected pictures are written as rows of palette
 * letters and read back with RowsFromBitmap, while exact values are checked with At.
 */
#include "platform/gfx/painter.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/test_colors.h"
#include "tests/support/text_picture.h"

namespace rh::gfx {
namespace {

using test::BitmapFromRows;
using test::RowsFromBitmap;
using Rows = std::vector<std::string>;

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
constexpr Pixel kKey = test::kMagenta;
// Letters for BitmapFromRows and RowsFromBitmap; a colour missing from it reads back as '?'.
const test::Palette kPalette = {
    {'.', kBlack}, {'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'k', kKey}};

Bitmap Black(int width, int height) {
  return *Bitmap::Create(width, height, kBlack);
}

// A mask whose ink is all of it.
AlphaMask Mask(int width, int height, std::vector<std::uint8_t> coverage) {
  AlphaMask mask;
  mask.width = width;
  mask.height = height;
  // Coverage is sized to the ink rectangle: below, a 2-pixel ink takes 2 bytes, and 15 bytes for
  // 16 pixels draw nothing.
  mask.ink = {0, 0, width, height};
  mask.coverage = std::move(coverage);
  return mask;
}

TEST(PainterTest, TranslateAndClipAreUndoneByRestore) {
  Bitmap target = Black(6, 5);
  Painter painter(target);
  painter.Save();
  painter.Translate(2, 1);
  painter.ClipTo({0, 0, 3, 3});
  EXPECT_EQ(painter.ClipRect(), (Rect{0, 0, 3, 3}));
  painter.Save();
  painter.Translate(1, 1);
  painter.ClipTo({-5, -5, 100, 100});  // a clip only ever narrows
  // The outer clip, device 2..5 by 1..4, seen from the new origin at device (3, 2), starts at -1.
  EXPECT_EQ(painter.ClipRect(), (Rect{-1, -1, 3, 3}));
  painter.FillRect({0, 0, 50, 50}, kRed);
  painter.Restore();
  // Local y -10 to 1 is device y -9 to 2, clipped to row 1 and columns 2 to 4.
  painter.FillRect({-10, -10, 100, 1 + 10}, kGreen);
  painter.Restore();
  EXPECT_EQ(painter.ClipRect(), target.Bounds());
  painter.FillRect({5, 4, 1, 1}, kBlue);
  painter.Restore();  // one too many: harmless
  painter.FillRect({0, 4, 1, 1}, kBlue);
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{
                                                  "......",
                                                  "..GGG.",
                                                  "...RR.",
                                                  "...RR.",
                                                  "B....B",
                                              }));
}

TEST(PainterTest, DrawBitmapSkipsKeyColourWhateverItsAlpha) {
  Bitmap source = BitmapFromRows({"kRk", "GkB"}, kPalette);
  source.Set(2, 0, kKey & 0x00FFFFFFu);    // the key's colour at alpha 0 is still the key
  source.Set(0, 1, kGreen & 0x80FFFFFFu);  // partial alpha over the key is blended, not skipped
  Bitmap target = *Bitmap::Create(4, 3, kBlue);
  Painter painter(target);
  painter.DrawBitmap({1, 1}, source, kKey);
  // Key-coloured pixels are skipped at any alpha, leaving blue; the half-green pixel blends over
  // blue and matches no palette letter, hence '?'.
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{"BBBB", "BBRB", "B?BB"}));
  // Alpha 128 of 255 gives green 255 * 128 / 255 = 128 and keeps blue 255 * 127 / 255 = 127.
  EXPECT_EQ(target.At(1, 2), MakePixel(0, 128, 127));
}

TEST(PainterTest, DrawBitmapCopiesOpaqueBlendsPartialAndSkipsTransparent) {
  Bitmap source = *Bitmap::Create(3, 1, kRed);
  source.Set(1, 0, MakePixel(255, 255, 255, 128));
  source.Set(2, 0, MakePixel(255, 255, 255, 0));
  Bitmap target = Black(3, 1);
  Painter(target).DrawBitmap({0, 0}, source);
  EXPECT_EQ(target.At(0, 0), kRed);
  // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each channel.
  EXPECT_EQ(target.At(1, 0), MakePixel(128, 128, 128));
  EXPECT_EQ(target.At(2, 0), kBlack);
}

TEST(PainterTest, CopyBitmapCopiesEveryPixelAsItIsWithinTheClip) {
  Bitmap source = *Bitmap::Create(3, 2, kRed);
  source.Set(1, 0, MakePixel(255, 255, 255, 128));
  source.Set(2, 0, MakePixel(255, 255, 255, 0));
  Bitmap target = Black(4, 2);
  Painter painter(target);
  painter.ClipTo({0, 0, 4, 1});
  painter.CopyBitmap({1, 0}, source);
  EXPECT_EQ(target.At(0, 0), kBlack);
  EXPECT_EQ(target.At(1, 0), kRed);
  // Copied with its alpha unchanged, like the alpha 0 pixel next to it, where DrawBitmap would
  // blend or skip.
  EXPECT_EQ(target.At(2, 0), MakePixel(255, 255, 255, 128));
  EXPECT_EQ(target.At(3, 0), MakePixel(255, 255, 255, 0));
  EXPECT_EQ(target.At(1, 1), kBlack);
}

TEST(PainterTest, BlendOverTransparentKeepsTheSourceColour) {
  EXPECT_EQ(BlendOver(0, MakePixel(200, 100, 50, 128)), MakePixel(200, 100, 50, 128));
  EXPECT_EQ(BlendOver(MakePixel(0, 0, 0, 128), MakePixel(255, 255, 255, 128)),
            MakePixel(170, 170, 170, 192));
}

TEST(PainterTest, DrawBitmapPartlyOutsideReadsTheMatchingSourcePixels) {
  Bitmap source = *Bitmap::Create(4, 4, kBlack);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) source.Set(x, y, MakePixel(x, y, 0));
  }
  Bitmap target = *Bitmap::Create(3, 3, kBlue);
  Painter painter(target);
  painter.Translate(-1, 0);
  // The origin lands at device (-1, -2), so target (x, y) reads source (x + 1, y + 2), and source
  // (x, y) holds red x and green y.
  painter.DrawBitmap({0, -2}, source);
  EXPECT_EQ(target.At(0, 0), MakePixel(1, 2, 0));
  EXPECT_EQ(target.At(2, 1), MakePixel(3, 3, 0));
  // Source row 4 does not exist, so this pixel stays blue.
  EXPECT_EQ(target.At(0, 2), kBlue);
  painter.DrawBitmap({3, 2}, source);  // only source (0, 0) lands, at target (2, 2)
  EXPECT_EQ(target.At(2, 2), MakePixel(0, 0, 0));
  EXPECT_EQ(target.At(1, 2), kBlue);
}

TEST(PainterTest, DrawBitmapOntoItselfUsesTheOriginalPixels) {
  Bitmap target = BitmapFromRows({"RGB.", "...."}, kPalette);
  Painter(target).DrawBitmap({1, 1}, target);
  // Row 0 lands on row 1 one column to the right; row 1 would land on row 2, outside the target.
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{"RGB.", ".RGB"}));
}

TEST(PainterTest, DrawMaskBlendsColourThroughCoverage) {
  AlphaMask mask = Mask(3, 2, {0, 128, 255, 255, 255, 255});
  Bitmap target = Black(4, 2);
  Painter painter(target);
  painter.ClipTo({0, 0, 4, 1});
  painter.DrawMask({1, 0}, mask, MakePixel(255, 255, 255));
  EXPECT_EQ(target.At(1, 0), kBlack);
  EXPECT_EQ(target.At(2, 0), MakePixel(128, 128, 128));
  EXPECT_EQ(target.At(3, 0), MakePixel(255, 255, 255));
  EXPECT_EQ(target.At(2, 1), kBlack);  // clipped
  // A translucent colour scales the coverage.
  Painter(target).DrawMask({0, 0}, mask, MakePixel(0, 255, 0, 128));
  // Full coverage at half alpha blends green at 128 over black.
  EXPECT_EQ(target.At(0, 1), MakePixel(0, 128, 0));
}

TEST(PainterTest, DrawMaskDrawsItsInkWhereTheInkLies) {
  AlphaMask mask = Mask(4, 1, {255, 255});
  mask.ink = {1, 0, 2, 1};
  Bitmap target = Black(6, 1);
  Painter(target).DrawMask({1, 0}, mask, kRed);
  Painter(target).DrawMask({-1, 0}, mask, kGreen);
  // Ink columns 1 and 2 of the mask land at 2..3 for the red draw and at 0..1 for the green one.
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{"GGRR.."}));
}

TEST(PainterTest, MalformedMasksDrawNothing) {
  Bitmap target = Black(4, 4);
  Painter painter(target);
  // Malformed in turn: too few coverage bytes, negative sides, sides far too big for 16 bytes, and
  // an ink sticking out of the mask to the left and below.
  painter.DrawMask({0, 0}, Mask(4, 4, std::vector<std::uint8_t>(15, 255)), kRed);
  painter.DrawMask({0, 0}, Mask(-4, -4, {}), kRed);
  painter.DrawMask({0, 0}, Mask(INT_MAX, INT_MAX, std::vector<std::uint8_t>(16, 255)), kRed);
  AlphaMask outside = Mask(4, 4, std::vector<std::uint8_t>(16, 255));
  outside.ink = {-2, 1, 4, 4};
  painter.DrawMask({0, 0}, outside, kRed);
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{"....", "....", "....", "...."}));
}

// Pixels of a 16x16 target inside `rect` translated by (dx, dy), computed without overflow.
long long ExpectedInside(Rect rect, long long dx, long long dy, Rect clip) {
  // The clip is set before Translate, so it stays in target coordinates while the rectangle moves
  // by the offset; sums are taken in long long so INT_MAX offsets do not wrap.
  long long l = std::max<long long>(rect.x + dx, clip.x);
  long long t = std::max<long long>(rect.y + dy, clip.y);
  long long r = std::min<long long>(rect.x + dx + static_cast<long long>(rect.width), clip.Right());
  long long b =
      std::min<long long>(rect.y + dy + static_cast<long long>(rect.height), clip.Bottom());
  return (r > l && b > t) ? (r - l) * (b - t) : 0;
}

long long CountPixels(const Bitmap& bitmap, Pixel p) {
  long long count = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.At(x, y) == p;
  }
  return count;
}

TEST(PainterTest, NastyRectanglesAndOffsetsStayInside) {
  const Rect rects[] = {
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-5, -5, INT_MAX, INT_MAX},
      {INT_MAX - 1, 0, 10, 10},
      {2, 3, INT_MAX, 4},
      {0, 0, -1, -1},
      {3, 3, INT_MIN, 5},
      {-20, -20, 10, 10},
      {5, 6, 7, 8},
      {INT_MIN, 2, INT_MAX, 3},
  };
  const int offsets[] = {0, -3, 7, INT_MAX, INT_MIN};
  const Rect clip = {1, 2, 12, 11};
  for (const Rect& rect : rects) {
    for (int offset : offsets) {
      Bitmap target = Black(16, 16);
      Painter painter(target);
      painter.ClipTo(clip);
      painter.Translate(offset, offset);
      painter.FillRect(rect, kRed);
      EXPECT_EQ(CountPixels(target, kRed), ExpectedInside(rect, offset, offset, clip))
          << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << " by " << offset;
      // Narrows the clip to the rectangle in local coordinates; the bitmap and mask draws must
      // stay inside it, and a fill of the reported clip must land on exactly AreaOf(local) pixels.
      painter.ClipTo(rect);
      painter.DrawBitmap(rect.TopLeft(), Black(3, 3));
      painter.DrawMask(rect.TopLeft(), Mask(2, 2, {255, 255, 255, 255}), kRed);
      Rect local = painter.ClipRect();
      painter.FillRect(local, kGreen);
      EXPECT_EQ(CountPixels(target, kGreen), AreaOf(local));
    }
  }
}

TEST(PainterTest, TranslationsBeyondTheIntRangeNeitherOverflowNorWrap) {
  Bitmap target = Black(4, 4);
  Painter painter(target);
  // Four INT_MAX steps push the origin far beyond int, where the clip is empty and the fill draws
  // nothing.
  for (int i = 0; i < 4; ++i) painter.Translate(INT_MAX, INT_MAX);
  painter.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kRed);
  EXPECT_TRUE(painter.ClipRect().IsEmpty());
  // INT_MIN + 1 is -INT_MAX, so these four steps bring the origin back exactly to (0, 0), which
  // holds only if the offset is kept without wrapping.
  for (int i = 0; i < 4; ++i) painter.Translate(INT_MIN + 1, INT_MIN + 1);
  painter.FillRect({1, 1, 1, 1}, kRed);
  EXPECT_EQ(RowsFromBitmap(target, kPalette), (Rows{"....", ".R..", "....", "...."}));
}

}  // namespace
}  // namespace rh::gfx
