#include "platform/image/exif_orientation.h"

#include <gtest/gtest.h>

#include "platform/image/bmp_writer.h"
#include "platform/image/jpeg_writer.h"
#include "platform/image/picture.h"

namespace rh::image {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A JPEG whose first segment after SOI is an APP1 "Exif" segment holding one directory entry.
Bytes JpegWithOrientation(int orientation, bool bigEndian) {
  Bytes jpeg = EncodeJpeg(*gfx::Bitmap::Create(8, 8), 90);
  Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, '*'} : Bytes{'I', 'I', '*', 0};
  auto u16 = [&](int v) {
    const auto high = static_cast<std::uint8_t>(v >> 8), low = static_cast<std::uint8_t>(v);
    tiff.insert(tiff.end(), {bigEndian ? high : low, bigEndian ? low : high});
  };
  auto u32 = [&](int v) {
    u16(bigEndian ? v >> 16 : v & 0xFFFF);
    u16(bigEndian ? v & 0xFFFF : v >> 16);
  };
  u32(8);  // the first directory follows the header
  u16(2);  // two entries: Make, then Orientation (a SHORT, stored first in its value field)
  u16(0x010F), u16(2), u32(4), u32(0);
  u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
  u32(0);
  Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  segment[2] = static_cast<std::uint8_t>((segment.size() - 2) >> 8);
  segment[3] = static_cast<std::uint8_t>(segment.size() - 2);
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

TEST(ExifOrientationTest, ReadsTheTagInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      Bytes jpeg = JpegWithOrientation(orientation, bigEndian);
      EXPECT_EQ(ExifOrientation(jpeg), orientation) << orientation << " " << bigEndian;
      EXPECT_TRUE(Decode(jpeg)) << "the segment must leave the JPEG readable";
    }
  }
}

TEST(ExifOrientationTest, AnythingElseIsUpright) {
  Bytes cut = JpegWithOrientation(6, true);
  cut.resize(30);  // inside the directory
  const Bytes cases[] = {
      {},
      EncodeJpeg(*gfx::Bitmap::Create(8, 8), 90),
      EncodeBmp(*gfx::Bitmap::Create(2, 2)),
      JpegWithOrientation(9, false),
      JpegWithOrientation(0, true),
      cut,
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(ExifOrientation(bytes), 1);
}

// A 3 x 2 picture numbered row by row: 0 1 2 / 3 4 5. Each orientation's upright form, read
// row by row, as the EXIF definition of the tag gives it.
TEST(ExifOrientationTest, UprightTurnsEveryOrientation) {
  gfx::Bitmap stored = *gfx::Bitmap::Create(3, 2);
  for (int i = 0; i < 6; ++i) stored.Set(i % 3, i / 3, static_cast<gfx::Pixel>(i));
  struct Case {
    int orientation, width;
    std::vector<gfx::Pixel> rows;
  };
  const Case cases[] = {
      {1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
      {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {0, 3, 1, 4, 2, 5}}, {6, 2, {3, 0, 4, 1, 5, 2}},
      {7, 2, {5, 2, 4, 1, 3, 0}}, {8, 2, {2, 5, 1, 4, 0, 3}},
  };
  for (const Case& c : cases) {
    gfx::Bitmap upright = Upright(stored, c.orientation);
    ASSERT_EQ(upright.Width(), c.width) << c.orientation;
    std::vector<gfx::Pixel> rows(upright.Data(), upright.Data() + 6);
    EXPECT_EQ(rows, c.rows) << c.orientation;
  }
}

TEST(PictureWritersTest, BmpAndJpegDecodeToWhatWasWritten) {
  gfx::Bitmap original = *gfx::Bitmap::Create(5, 3, gfx::MakePixel(255, 0, 255));
  original.Set(4, 2, gfx::MakePixel(10, 200, 30));
  sys::Result<Picture> bmp = Decode(EncodeBmp(original));
  ASSERT_TRUE(bmp);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bmp.Value().frames[0].bitmap.At(x, y), original.At(x, y));
  }
  gfx::Bitmap gray = *gfx::Bitmap::Create(16, 16, gfx::MakePixel(128, 128, 128));
  sys::Result<Picture> jpeg = Decode(EncodeJpeg(gray, 92));
  ASSERT_TRUE(jpeg);
  EXPECT_NEAR(gfx::GreenOf(jpeg.Value().frames[0].bitmap.At(7, 7)), 128, 2);
  EXPECT_TRUE(EncodeJpeg(gfx::Bitmap(), 92).empty());
}

}  // namespace
}  // namespace rh::image
