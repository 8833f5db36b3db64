/*
 * Tests that ExifOrientation reads the orientation tag from JPEG bytes in either byte order, and
 * that it gives 1 for missing, truncated, out-of-range or non-JPEG input. It also checks that
 * Upright turns a bitmap correctly for all eight orientations. The last test checks that the BMP
 * and JPEG writers produce bytes Decode reads back. The fixture builds JPEGs that carry an
 * orientation value stored big- or little-endian.
 */
#include "platform/image/exif_orientation.h"

#include <gtest/gtest.h>

#include "platform/image/bmp_writer.h"
#include "platform/image/jpeg_writer.h"
#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"

namespace rh::image {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ExifOrientationTest, ReadsTheTagInEitherByteOrder) {
  // Every valid value from 1 to 8 is read back in both byte orders, and Decode must still accept
  // each file.
  for (bool bigEndian : {false, true}) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
      Bytes jpeg =
          fixtures::JpegWithOrientation(*gfx::Bitmap::Create(8, 8), orientation, bigEndian);
      EXPECT_EQ(ExifOrientation(jpeg), orientation) << orientation << " " << bigEndian;
      EXPECT_TRUE(Decode(jpeg)) << "the segment must leave the JPEG readable";
    }
  }
}

TEST(ExifOrientationTest, AnythingElseIsUpright) {
  // Cut to 30 bytes, the file ends inside the tag directory, so the tag cannot be read.
  Bytes cut = fixtures::JpegWithOrientation(*gfx::Bitmap::Create(8, 8), 6, true);
  cut.resize(30);  // inside the directory
  // Empty input, a JPEG without the tag, a BMP, the out-of-range values 9 and 0, and the truncated
  // file must all give 1.
  const Bytes cases[] = {
      {},
      EncodeJpeg(*gfx::Bitmap::Create(8, 8), 90),
      EncodeBmp(*gfx::Bitmap::Create(2, 2)),
      fixtures::JpegWithOrientation(*gfx::Bitmap::Create(8, 8), 9, false),
      fixtures::JpegWithOrientation(*gfx::Bitmap::Create(8, 8), 0, true),
      cut,
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(ExifOrientation(bytes), 1);
}

// A 3 x 2 picture numbered row by row: 0 1 2 / 3 4 5. Each orientation's upright form, read
// row by row, as the EXIF definition of the tag gives it.
TEST(ExifOrientationTest, UprightTurnsEveryOrientation) {
  gfx::Bitmap stored = *gfx::Bitmap::Create(3, 2);
  // Pixel i goes to x = i % 3 and y = i / 3, so each pixel's value is its row-major index in the
  // stored picture.
  for (int i = 0; i < 6; ++i) stored.Set(i % 3, i / 3, static_cast<gfx::Pixel>(i));
  struct Case {
    int orientation, width;
    std::vector<gfx::Pixel> rows;
  };
  // Orientations 5 to 8 swap the axes, so the upright picture is 2 wide. For example, in
  // orientation 6 the first upright row {3, 0} is stored column 0 read from bottom to top.
  const Case cases[] = {
      {1, 3, {0, 1, 2, 3, 4, 5}}, {2, 3, {2, 1, 0, 5, 4, 3}}, {3, 3, {5, 4, 3, 2, 1, 0}},
      {4, 3, {3, 4, 5, 0, 1, 2}}, {5, 2, {0, 3, 1, 4, 2, 5}}, {6, 2, {3, 0, 4, 1, 5, 2}},
      {7, 2, {5, 2, 4, 1, 3, 0}}, {8, 2, {2, 5, 1, 4, 0, 3}},
  };
  for (const Case& c : cases) {
    gfx::Bitmap upright = Upright(stored, c.orientation);
    ASSERT_EQ(upright.Width(), c.width) << c.orientation;
    // Reads the six upright pixels in row-major order straight from the bitmap's data.
    std::vector<gfx::Pixel> rows(upright.Data(), upright.Data() + 6);
    EXPECT_EQ(rows, c.rows) << c.orientation;
  }
}

TEST(PictureWritersTest, BmpAndJpegDecodeToWhatWasWritten) {
  gfx::Bitmap original = *gfx::Bitmap::Create(5, 3, gfx::MakePixel(255, 0, 255));
  original.Set(4, 2, gfx::MakePixel(10, 200, 30));
  sys::Result<Picture> bmp = Decode(EncodeBmp(original));
  ASSERT_TRUE(bmp);
  // BMP must reproduce every pixel exactly, including the single changed pixel at (4, 2).
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(bmp.Value().frames[0].bitmap.At(x, y), original.At(x, y));
  }
  gfx::Bitmap gray = *gfx::Bitmap::Create(16, 16, gfx::MakePixel(128, 128, 128));
  sys::Result<Picture> jpeg = Decode(EncodeJpeg(gray, 92));
  ASSERT_TRUE(jpeg);
  // JPEG is lossy, so only the green channel of a middle pixel of the flat grey picture is
  // checked, to within 2 of 128.
  EXPECT_NEAR(gfx::GreenOf(jpeg.Value().frames[0].bitmap.At(7, 7)), 128, 2);
  // Encoding a default-constructed bitmap yields no bytes.
  EXPECT_TRUE(EncodeJpeg(gfx::Bitmap(), 92).empty());
}

}  // namespace
}  // namespace rh::image
