#include "platform/gfx/scale.h"

#include <gtest/gtest.h>

#include <random>

namespace rh::gfx {
namespace {

Bitmap Gray(const std::vector<std::vector<int>>& rows) {
  auto bitmap = *Bitmap::Create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      auto v = static_cast<std::uint8_t>(rows[y][x]);
      bitmap.Set(x, y, MakePixel(v, v, v));
    }
  }
  return bitmap;
}

TEST(ScaleTest, ConstantPictureStaysConstantAtEverySize) {
  const Pixel color = MakePixel(200, 31, 7, 99);
  const Bitmap source = *Bitmap::Create(7, 5, color);
  const Size sizes[] = {{1, 1}, {3, 2}, {7, 5}, {8, 6}, {50, 3}, {2, 41}, {7, 13}, {13, 5}};
  for (Size size : sizes) {
    auto scaled = ScaleTo(source, size);
    ASSERT_TRUE(scaled);
    ASSERT_EQ(scaled->GetSize(), size);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        ASSERT_EQ(scaled->At(x, y), color) << size.width << "x" << size.height << " at " << x;
      }
    }
  }
}

TEST(ScaleTest, SameSizeIsAnExactCopy) {
  auto source = *Bitmap::Create(9, 4);
  std::mt19937 random(3);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 9; ++x) source.Set(x, y, static_cast<Pixel>(random()));
  }
  auto scaled = ScaleTo(source, {9, 4});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(std::vector<Pixel>(scaled->Data(), scaled->Data() + 36),
            std::vector<Pixel>(source.Data(), source.Data() + 36));
}

TEST(ScaleTest, ShrinkingAveragesTheCoveredArea) {
  auto checker = ScaleTo(Gray({{0, 255}, {255, 0}}), {1, 1});
  ASSERT_TRUE(checker);
  EXPECT_NEAR(RedOf(checker->At(0, 0)), 127.5, 0.5);
  // Four pixels into three: each output pixel covers 4/3 of a source pixel.
  auto thirds = ScaleTo(Gray({{0, 120, 240, 60}}), {3, 1});
  ASSERT_TRUE(thirds);
  EXPECT_EQ(RedOf(thirds->At(0, 0)), 30);   // 3/4 of 0 and 1/4 of 120
  EXPECT_EQ(RedOf(thirds->At(1, 0)), 180);  // half of 120 and half of 240
  EXPECT_EQ(RedOf(thirds->At(2, 0)), 105);  // 1/4 of 240 and 3/4 of 60
}

TEST(ScaleTest, AlphaIsAveragedLikeTheColours) {
  auto source = *Bitmap::Create(2, 1, MakePixel(10, 20, 30, 0));
  source.Set(1, 0, MakePixel(10, 20, 30, 200));
  auto scaled = ScaleTo(source, {1, 1});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->At(0, 0), MakePixel(10, 20, 30, 100));
}

TEST(ScaleTest, EnlargedGradientStaysMonotonicAndKeepsItsEnds) {
  auto scaled = ScaleTo(Gray({{0, 50, 100, 250}}), {29, 1});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(RedOf(scaled->At(0, 0)), 0);
  EXPECT_EQ(RedOf(scaled->At(28, 0)), 250);
  int distinct = 1;
  for (int x = 1; x < 29; ++x) {
    ASSERT_LE(RedOf(scaled->At(x - 1, 0)), RedOf(scaled->At(x, 0))) << x;
    distinct += RedOf(scaled->At(x - 1, 0)) != RedOf(scaled->At(x, 0));
  }
  EXPECT_GT(distinct, 20);  // interpolated, not repeated as nearest-neighbour would
}

TEST(ScaleTest, ShrinksOneAxisWhileEnlargingTheOther) {
  // Columns pair up when the width halves; the two rows are blended as the height grows.
  auto scaled = ScaleTo(Gray({{0, 0, 200, 200}, {100, 100, 100, 100}}), {2, 5});
  ASSERT_TRUE(scaled);
  EXPECT_EQ(RedOf(scaled->At(0, 0)), 0);
  EXPECT_EQ(RedOf(scaled->At(1, 0)), 200);
  EXPECT_EQ(RedOf(scaled->At(0, 4)), 100);
  EXPECT_EQ(RedOf(scaled->At(1, 4)), 100);
  for (int y = 1; y < 5; ++y) {
    EXPECT_LE(RedOf(scaled->At(0, y - 1)), RedOf(scaled->At(0, y))) << y;
    EXPECT_GE(RedOf(scaled->At(1, y - 1)), RedOf(scaled->At(1, y))) << y;
  }
  EXPECT_EQ(RedOf(scaled->At(0, 2)), 50);
  EXPECT_EQ(RedOf(scaled->At(1, 2)), 150);
}

TEST(ScaleTest, BigPicturesScaleEveryRowAndColumnAlike) {
  // Big enough to be shared between threads, with taps of every padded length and of more:
  // stripes constant down the columns give equal rows, bands constant along the rows equal
  // columns, each as the one row or column scaled alone.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> channel(0, 255);
  for (const Size from : {Size{1000, 700}, Size{3000, 2000}}) {
    for (const Size to : {Size{800, 500}, Size{1300, 900}, Size{900, 280}}) {
      Bitmap stripes = *Bitmap::Create(from.width, from.height);
      Bitmap bands = *Bitmap::Create(from.width, from.height);
      Bitmap row = *Bitmap::Create(from.width, 1);
      Bitmap column = *Bitmap::Create(1, from.height);
      for (int x = 0; x < from.width; ++x) {
        row.Set(x, 0, MakePixel(channel(random), channel(random), channel(random)));
      }
      for (int y = 0; y < from.height; ++y) {
        column.Set(0, y, MakePixel(channel(random), channel(random), channel(random)));
        for (int x = 0; x < from.width; ++x) {
          stripes.Set(x, y, row.At(x, 0));
          bands.Set(x, y, column.At(0, y));
        }
      }
      const auto scaledStripes = ScaleTo(stripes, to);
      const auto scaledBands = ScaleTo(bands, to);
      const auto scaledRow = ScaleTo(row, {to.width, 1});
      const auto scaledColumn = ScaleTo(column, {1, to.height});
      ASSERT_TRUE(scaledStripes && scaledBands && scaledRow && scaledColumn);
      int wrong = 0;
      for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
          wrong += scaledStripes->At(x, y) != scaledRow->At(x, 0) ? 1 : 0;
          wrong += scaledBands->At(x, y) != scaledColumn->At(0, y) ? 1 : 0;
        }
      }
      EXPECT_EQ(wrong, 0) << from.width << "x" << from.height << " to " << to.width << "x"
                          << to.height;
    }
  }
}

TEST(ScaleTest, RefusesSizesThatAreNotAllowedAndEmptySources) {
  const Bitmap source = *Bitmap::Create(4, 4);
  EXPECT_FALSE(ScaleTo(source, {0, 4}));
  EXPECT_FALSE(ScaleTo(source, {4, -1}));
  EXPECT_FALSE(ScaleTo(source, {kMaxSide + 1, 1}));
  EXPECT_FALSE(ScaleTo(Bitmap(), {4, 4}));
}

}  // namespace
}  // namespace rh::gfx

namespace rh::gfx {
namespace {

// A decoder hands its rows one by one to a row scaler; the picture must come out exactly as
// ScaleTo makes it from the whole picture, shrinking, enlarging and mixed, the last output row
// only once the last source row is in.
TEST(RowScalerTest, GivesExactlyWhatScaleToGivesFromTheWholePicture) {
  std::mt19937 random(11);
  auto source = *Bitmap::Create(37, 23);
  for (int y = 0; y < source.Height(); ++y) {
    for (int x = 0; x < source.Width(); ++x) source.Set(x, y, static_cast<Pixel>(random()));
  }
  const Size sizes[] = {{1, 1}, {5, 3}, {36, 22}, {37, 23}, {38, 24}, {200, 7}, {3, 150}};
  for (Size size : sizes) {
    auto scaler = RowScaler::Create(source.GetSize(), size);
    ASSERT_TRUE(scaler);
    for (int y = 0; y < source.Height(); ++y) {
      EXPECT_FALSE(scaler->Take()) << "done before the last row";
      scaler->Add(source.Row(y));
    }
    std::optional<Bitmap> rows = scaler->Take();
    std::optional<Bitmap> whole = ScaleTo(source, size);
    ASSERT_TRUE(rows && whole);
    const std::size_t count = static_cast<std::size_t>(size.width) * size.height;
    EXPECT_EQ(std::vector<Pixel>(rows->Data(), rows->Data() + count),
              std::vector<Pixel>(whole->Data(), whole->Data() + count))
        << size.width << "x" << size.height;
  }
  EXPECT_FALSE(RowScaler::Create({0, 5}, {5, 5}));
  EXPECT_FALSE(RowScaler::Create({5, 5}, {5, 0}));
}

}  // namespace
}  // namespace rh::gfx
