// Decoding to a size, row by row, against decoding whole and then scaling or cutting: the two
// must agree pixel for pixel in every format, so that a picture shown in a box or on a button
// looks exactly as it did when it was held whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/scale.h"
#include "platform/image/picture.h"
#include "platform/image/png_writer.h"
#include "tests/image/fixture_encoders.h"

namespace rh::image {
namespace {

// A 24-bit BMP of `bitmap`, rows stored bottom-up or top-down.
fixtures::Bytes Bmp(const gfx::Bitmap& bitmap, bool topDown) {
  const int rowBytes = (bitmap.Width() * 3 + 3) / 4 * 4;
  fixtures::Bytes out(54 + static_cast<std::size_t>(rowBytes) * bitmap.Height(), 0);
  auto put = [&](std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, static_cast<std::uint32_t>(out.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(bitmap.Width()), 4);
  put(22, static_cast<std::uint32_t>(topDown ? -bitmap.Height() : bitmap.Height()), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const int stored = topDown ? y : bitmap.Height() - 1 - y;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const gfx::Pixel p = bitmap.At(x, y);
      const std::size_t at = 54 + static_cast<std::size_t>(stored) * rowBytes + 3 * x;
      out[at] = gfx::BlueOf(p);
      out[at + 1] = gfx::GreenOf(p);
      out[at + 2] = gfx::RedOf(p);
    }
  }
  return out;
}

bool SamePixels(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  return a.GetSize() == b.GetSize() &&
         std::equal(a.Data(), a.Data() + a.ByteSize() / sizeof(gfx::Pixel), b.Data());
}

TEST(FitTest, ScaledAndCutWhileDecodingAsTheWholePicture) {
  const gfx::Bitmap photo = fixtures::PhotoLike(37, 23);
  std::vector<std::uint8_t> indices(37 * 23);
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint8_t>(i % 7 % 4);
  const std::vector<std::uint8_t> palette = {0, 0, 0, 250, 10, 10, 10, 250, 10, 10, 10, 250};
  const struct {
    const char* name;
    fixtures::Bytes bytes;
  } pictures[] = {
      {"png", EncodePng(photo)},
      {"bmp bottom-up", Bmp(photo, false)},
      {"bmp top-down", Bmp(photo, true)},
      {"gif", fixtures::EncodeGif(37, 23, palette, {{0, 0, 37, 23, indices, 0, 0}})},
  };
  for (const auto& picture : pictures) {
    sys::Result<Picture> whole = Decode(picture.bytes);
    ASSERT_TRUE(whole.Ok()) << picture.name << ": " << whole.Failure().message;
    const gfx::Bitmap& full = whole.Value().frames[0].bitmap;
    for (gfx::Size size : {gfx::Size{5, 3}, gfx::Size{37, 23}, gfx::Size{80, 50}}) {
      sys::Result<Picture> scaled = Decode(picture.bytes, {DecodeOptions::Fit::ScaledTo, size});
      ASSERT_TRUE(scaled.Ok()) << picture.name;
      EXPECT_TRUE(SamePixels(scaled.Value().frames[0].bitmap, *gfx::ScaleTo(full, size)))
          << picture.name << " scaled to " << size.width << "x" << size.height;
      EXPECT_EQ(scaled.Value().fileSize, (gfx::Size{37, 23})) << picture.name;
    }
    sys::Result<Picture> corner = Decode(picture.bytes, {DecodeOptions::Fit::CroppedTo, {10, 7}});
    ASSERT_TRUE(corner.Ok()) << picture.name;
    const gfx::Bitmap& cut = corner.Value().frames[0].bitmap;
    ASSERT_EQ(cut.GetSize(), (gfx::Size{10, 7})) << picture.name;
    for (int y = 0; y < 7; ++y) {
      EXPECT_TRUE(std::equal(cut.Row(y), cut.Row(y) + 10, full.Row(y)))
          << picture.name << " row " << y;
    }
    // A part larger than the picture is the whole picture.
    sys::Result<Picture> all = Decode(picture.bytes, {DecodeOptions::Fit::CroppedTo, {100, 100}});
    ASSERT_TRUE(all.Ok());
    EXPECT_TRUE(SamePixels(all.Value().frames[0].bitmap, full)) << picture.name;
  }
}

// The check's inspection decodes every frame, holds no picture, and reports the file's own size.
TEST(FitTest, InspectReportsTheFileSizeAndEveryFrame) {
  const gfx::Bitmap photo = fixtures::PhotoLike(300, 200);
  const fixtures::Bytes jpeg = fixtures::EncodeJpeg(photo, 90, fixtures::Subsampling::k420);
  sys::Result<PictureInfo> info = Inspect(jpeg);
  ASSERT_TRUE(info.Ok());
  EXPECT_EQ(info.Value().width, 300);
  EXPECT_EQ(info.Value().height, 200);
  EXPECT_EQ(info.Value().frames, 1);
  const fixtures::Bytes broken(jpeg.begin(), jpeg.begin() + 200);
  EXPECT_FALSE(Inspect(broken).Ok());
}

}  // namespace
}  // namespace rh::image
