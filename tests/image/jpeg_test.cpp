#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/scale.h"
#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"

namespace rh::image {
namespace {

using fixtures::Subsampling;

// Mean absolute difference per channel between two pictures of the same size.
double MeanError(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const gfx::Pixel p = a.At(x, y), q = b.At(x, y);
      sum += std::abs(gfx::RedOf(p) - gfx::RedOf(q)) + std::abs(gfx::GreenOf(p) - gfx::GreenOf(q)) +
             std::abs(gfx::BlueOf(p) - gfx::BlueOf(q));
    }
  }
  return sum / (3.0 * a.Width() * a.Height());
}

TEST(JpegTest, DecodesAKnownPatternCloseToTheOriginal) {
  const gfx::Bitmap original = fixtures::PhotoLike(64, 48);
  sys::Result<Picture> picture = Decode(fixtures::EncodeJpeg(original, 95, Subsampling::k444));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const gfx::Bitmap& b = picture.Value().frames[0].bitmap;
  ASSERT_EQ(b.GetSize(), original.GetSize());
  EXPECT_LT(MeanError(b, original), 3.0);
  EXPECT_EQ(gfx::AlphaOf(b.At(0, 0)), 255);
  EXPECT_TRUE(picture.Value().frames[0].opaque);
  // The channels are where they belong: the left edge has little red, the right much.
  EXPECT_LT(gfx::RedOf(b.At(0, 24)), 40);
  EXPECT_GT(gfx::RedOf(b.At(63, 24)), 215);
}

// A JPEG scaled to a size comes out at exactly that size, and as today's two steps make it: the
// decoder's DCT scaling to the smallest size not below it, then area averaging of the whole
// reduced picture. The rows are scaled as they are decoded, so the two must agree pixel for
// pixel.
TEST(JpegTest, ScaledWhileDecodingAsTheWholeReducedPictureScales) {
  static const fixtures::Bytes jpeg =
      fixtures::EncodeJpeg(fixtures::PhotoLike(800, 600), 90, Subsampling::k420);
  struct Case {
    gfx::Size size;
    gfx::Size dctScaled;  // what libjpeg makes before the area averaging
  };
  const Case cases[] = {{{1, 1}, {100, 75}},     {{100, 75}, {100, 75}},
                        {{101, 75}, {200, 150}}, {{100, 151}, {400, 300}},
                        {{401, 1}, {800, 600}},  {{1366, 768}, {800, 600}}};
  for (const Case& c : cases) {
    sys::Result<Picture> scaled = Decode(jpeg, {DecodeOptions::Fit::ScaledTo, c.size});
    ASSERT_TRUE(scaled.Ok()) << scaled.Failure().message;
    const gfx::Bitmap& got = scaled.Value().frames[0].bitmap;
    ASSERT_EQ(got.GetSize(), c.size);
    EXPECT_EQ(scaled.Value().fileSize, (gfx::Size{800, 600}));
    // The DCT scale is 800 / width of the reduced picture, which Whole cannot ask for: decode
    // the reduced picture by asking for exactly its size, which needs no area averaging.
    sys::Result<Picture> reduced = Decode(jpeg, {DecodeOptions::Fit::ScaledTo, c.dctScaled});
    ASSERT_TRUE(reduced.Ok());
    ASSERT_EQ(reduced.Value().frames[0].bitmap.GetSize(), c.dctScaled);
    std::optional<gfx::Bitmap> expected = gfx::ScaleTo(reduced.Value().frames[0].bitmap, c.size);
    ASSERT_TRUE(expected);
    const std::size_t count = static_cast<std::size_t>(c.size.width) * c.size.height;
    EXPECT_TRUE(std::equal(got.Data(), got.Data() + count, expected->Data()))
        << c.size.width << "x" << c.size.height;
  }
}

TEST(JpegTest, ScaledOutputStillShowsThePicture) {
  const gfx::Bitmap original = fixtures::PhotoLike(800, 600);
  sys::Result<Picture> picture = Decode(fixtures::EncodeJpeg(original, 90, Subsampling::k420),
                                        {DecodeOptions::Fit::ScaledTo, {100, 75}});
  ASSERT_TRUE(picture.Ok());
  const gfx::Bitmap& small = picture.Value().frames[0].bitmap;
  // Each output pixel stands for an 8x8 block of the original.
  for (auto [x, y] : {std::pair{5, 5}, std::pair{50, 37}, std::pair{94, 70}}) {
    const gfx::Pixel p = small.At(x, y), q = original.At(8 * x + 4, 8 * y + 4);
    EXPECT_NEAR(gfx::RedOf(p), gfx::RedOf(q), 16);
    EXPECT_NEAR(gfx::BlueOf(p), gfx::BlueOf(q), 16);
  }
}

TEST(JpegTest, GrayAndCmykBecomeRgb) {
  std::vector<std::uint8_t> gray(16 * 16, 0);
  for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = i % 16 < 8 ? 40 : 200;
  sys::Result<Picture> g = Decode(fixtures::EncodeGrayJpeg(16, 16, gray));
  ASSERT_TRUE(g.Ok()) << g.Failure().message;
  EXPECT_NEAR(gfx::RedOf(g.Value().frames[0].bitmap.At(2, 8)), 40, 6);
  EXPECT_EQ(g.Value().frames[0].bitmap.At(13, 8) & 0xFFFFFF,
            0x10101u * gfx::RedOf(g.Value().frames[0].bitmap.At(13, 8)));

  // Adobe CMYK is stored inverted: 255 is no ink. No cyan and no black, full magenta and
  // yellow make red.
  std::vector<std::uint8_t> cmyk;
  for (int i = 0; i < 16 * 16; ++i) cmyk.insert(cmyk.end(), {255, 0, 0, 255});
  sys::Result<Picture> c = Decode(fixtures::EncodeCmykJpeg(16, 16, cmyk));
  ASSERT_TRUE(c.Ok()) << c.Failure().message;
  const gfx::Pixel red = c.Value().frames[0].bitmap.At(8, 8);
  EXPECT_GT(gfx::RedOf(red), 245);
  EXPECT_LT(gfx::GreenOf(red), 10);
  EXPECT_LT(gfx::BlueOf(red), 10);
}

TEST(JpegTest, TruncatedAndGarbageFiles) {
  const gfx::Bitmap original = fixtures::PhotoLike(64, 64);
  const fixtures::Bytes good = fixtures::EncodeJpeg(original, 90, Subsampling::k444);
  // Cut inside the header tables: no picture.
  EXPECT_FALSE(Decode(std::span(good).first(100)).Ok());
  // Cut inside the scan: the picture keeps its size, the rows read are right and the rest is
  // libjpeg's grey.
  sys::Result<Picture> cut = Decode(std::span(good).first(good.size() * 3 / 4));
  ASSERT_TRUE(cut.Ok()) << cut.Failure().message;
  const gfx::Bitmap& b = cut.Value().frames[0].bitmap;
  ASSERT_EQ(b.GetSize(), original.GetSize());
  EXPECT_NEAR(gfx::RedOf(b.At(60, 2)), gfx::RedOf(original.At(60, 2)), 12);
  fixtures::Bytes garbage = {0xFF, 0xD8, 0xFF};
  for (int i = 0; i < 200; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37));
  sys::Result<Picture> bad = Decode(garbage);
  ASSERT_FALSE(bad.Ok());
  EXPECT_EQ(bad.Failure().message.rfind("broken jpeg", 0), 0u) << bad.Failure().message;
}

}  // namespace
}  // namespace rh::image
