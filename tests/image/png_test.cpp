/*
 * Checks the PNG decoder against hand-built files and the PNG writer against that decoder. Samples
 * are packed by PackRow into a PngSpec, turned into file bytes by fixtures::EncodePngSpec and read
 * back with Decode. The first frame's bitmap is then compared with the samples scaled by To8. The
 * writer tests encode WriterSample and check it through ExpectDecodesTo, so they pass only if the
 * decoder also reads the file correctly.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <fstream>
#include <iterator>

#include "platform/image/picture.h"
#include "platform/image/png_writer.h"
#include "tests/image/fixture_encoders.h"
#include "tests/support/temp_folder.h"

namespace rh::image {
namespace {

using fixtures::PngSpec;

// Seven columns give rows of 7, 14 and 28 bits at depths 1, 2 and 4, none a whole number of bytes,
// so each row ends in padding bits.
constexpr int kWidth = 7, kHeight = 3;

// Packs one row of samples of `depth` bits (1, 2, 4, 8 or 16, big-endian) as PNG stores them.
std::vector<std::uint8_t> PackRow(const std::vector<int>& samples, int depth) {
  // Rounds the bit count up to whole bytes and starts every byte at zero, because the loop ORs
  // samples in: seven 1-bit samples take (7 + 7) / 8 = 1 byte.
  std::vector<std::uint8_t> row((samples.size() * depth + 7) / 8);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (depth == 16) {
      row[2 * i] = static_cast<std::uint8_t>(samples[i] >> 8);
      row[2 * i + 1] = static_cast<std::uint8_t>(samples[i]);
    } else {
      const std::size_t bit = i * depth;
      // The first sample takes a byte's highest bits; for depth 2 and samples {0, 1, 2, 3} the
      // shifts are 6, 4, 2 and 0, giving the single byte 0x1B. Samples are not masked, so callers
      // keep each one below 1 << depth.
      row[bit / 8] |= static_cast<std::uint8_t>(samples[i] << (8 - depth - bit % 8));
    }
  }
  return row;
}

// 16-bit samples scale to 8 bits with rounding; smaller depths stretch to 0..255.
int To8(int v, int depth) {
  // Rounded v * 255 / max, with max = 2^depth - 1: at depth 2, v = 2 gives (510 + 1) / 3 = 170; at
  // depth 16, v = 12000 gives (3060000 + 32767) / 65535 = 47.
  return (v * 255 + ((1 << depth) - 1) / 2) / ((1 << depth) - 1);
}

class GrayPngTest : public testing::TestWithParam<int> {};

TEST_P(GrayPngTest, EveryDepthBecomesOpaqueGray) {
  const int depth = GetParam();
  PngSpec wanted{kWidth, kHeight, PNG_COLOR_TYPE_GRAY, depth};
  // Keeps only the low depth bits of a value mixed from the pixel's index, so every sample fits
  // the depth and neighbouring pixels differ.
  auto sample = [&](int x, int y) { return ((x + kWidth * y) * 2654435761u >> 7) % (1u << depth); };
  for (int y = 0; y < kHeight; ++y) {
    std::vector<int> row;
    for (int x = 0; x < kWidth; ++x) row.push_back(static_cast<int>(sample(x, y)));
    wanted.rows.push_back(PackRow(row, depth));
  }
  sys::Result<Picture> picture = Decode(fixtures::EncodePngSpec(wanted));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const gfx::Bitmap& b = picture.Value().frames[0].bitmap;
  ASSERT_EQ(b.GetSize(), (gfx::Size{kWidth, kHeight}));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto g = static_cast<std::uint8_t>(To8(static_cast<int>(sample(x, y)), depth));
      EXPECT_EQ(b.At(x, y), gfx::MakePixel(g, g, g)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, GrayPngTest, testing::Values(1, 2, 4, 8, 16));

TEST(PngTest, PaletteWithTransparencyKeepsAlpha) {
  PngSpec wanted{4, 1, PNG_COLOR_TYPE_PALETTE, 2};
  wanted.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  // The expectations read alpha from the top byte, so entry 1 gets 0x80, and entry 0 keeps its
  // colour bits at zero alpha.
  wanted.alphas = {0, 128};  // entries 2 and 3 stay opaque
  wanted.rows.push_back(PackRow({0, 1, 2, 3}, 2));
  sys::Result<Picture> picture = Decode(fixtures::EncodePngSpec(wanted));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const gfx::Bitmap& b = picture.Value().frames[0].bitmap;
  EXPECT_EQ(b.At(0, 0), 0x00FF0000u);
  EXPECT_EQ(b.At(1, 0), 0x8000FF00u);
  EXPECT_EQ(b.At(2, 0), 0xFF0000FFu);
  EXPECT_EQ(b.At(3, 0), 0xFFFFFFFFu);
}

// An RGBA 16-bit picture whose every channel differs, with alpha not premultiplied.
PngSpec Rgba16(int width, int height, bool interlaced) {
  PngSpec wanted{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 16, interlaced};
  for (int y = 0; y < height; ++y) {
    std::vector<int> samples;
    for (int x = 0; x < width; ++x) {
      // Values stay within 0..0xFFFF only while width is at most 17 and height at most 14; the
      // callers use 13 x 11.
      samples.insert(samples.end(), {x * 4000, y * 5000, 0xFFFF - x * 3000, 0x8000 + y * 1000});
    }
    wanted.rows.push_back(PackRow(samples, 16));
  }
  return wanted;
}

TEST(PngTest, Rgba16IsScaledAndInterlacingGivesTheSamePicture) {
  sys::Result<Picture> plain = Decode(fixtures::EncodePngSpec(Rgba16(13, 11, false)));
  sys::Result<Picture> interlaced = Decode(fixtures::EncodePngSpec(Rgba16(13, 11, true)));
  ASSERT_TRUE(plain.Ok() && interlaced.Ok());
  const gfx::Bitmap& a = plain.Value().frames[0].bitmap;
  const gfx::Bitmap& b = interlaced.Value().frames[0].bitmap;
  // Pixel (3, 2) traced through Rgba16: 3 * 4000, 2 * 5000, 0xFFFF - 3 * 3000 and 0x8000 + 2 *
  // 1000, each scaled to 8 bits.
  EXPECT_EQ(a.At(3, 2), gfx::MakePixel(static_cast<std::uint8_t>(To8(12000, 16)),
                                       static_cast<std::uint8_t>(To8(10000, 16)),
                                       static_cast<std::uint8_t>(To8(0xFFFF - 9000, 16)),
                                       static_cast<std::uint8_t>(To8(0x8000 + 2000, 16))));
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
  }
}

TEST(PngTest, TruncatedOrCorruptFilesGiveNoPicture) {
  const fixtures::Bytes good = fixtures::EncodePngSpec(Rgba16(13, 11, false));
  ASSERT_TRUE(Decode(good).Ok());
  fixtures::Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  sys::Result<Picture> truncated = Decode(cut);
  ASSERT_FALSE(truncated.Ok());
  // rfind from position 0 matches only at the start, so this checks that the message begins with
  // "broken png".
  EXPECT_EQ(truncated.Failure().message.rfind("broken png", 0), 0u) << truncated.Failure().message;
  fixtures::Bytes badCrc = good;
  badCrc[40] ^= 0x55;  // inside the first IDAT, whose CRC no longer matches
  EXPECT_FALSE(Decode(badCrc).Ok());
}

// Every pixel different, alpha included.
gfx::Bitmap WriterSample() {
  // The top byte is x * 28 + y, at most 228, and the low 24 bits are (x + 9 * y) * 0x10203, at
  // most 0x2C5884, so nothing carries between them and all 45 pixels differ.
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(9, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 9; ++x)
      bitmap.Set(x, y, 0x01000000u * (x * 28 + y) + 0x10203u * (x + 9 * y));
  }
  return bitmap;
}

// A failed ASSERT here ends only this helper, not the calling test.
void ExpectDecodesTo(const std::vector<std::uint8_t>& png, const gfx::Bitmap& bitmap) {
  sys::Result<Picture> decoded = Decode(png);
  ASSERT_TRUE(decoded.Ok()) << decoded.Failure().message;
  const gfx::Bitmap& b = decoded.Value().frames[0].bitmap;
  ASSERT_EQ(b.GetSize(), bitmap.GetSize());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      EXPECT_EQ(b.At(x, y), bitmap.At(x, y)) << x << "," << y;
  }
}

TEST(PngWriterTest, RoundTripKeepsEveryPixelAndAlpha) {
  ExpectDecodesTo(EncodePng(WriterSample()), WriterSample());
  // A default-constructed bitmap encodes to no bytes.
  EXPECT_TRUE(EncodePng(gfx::Bitmap()).empty());
}

TEST(PngWriterTest, FilesOfEitherEffortReadBackExactly) {
  rh::test::TempFolder folder;
  for (PngEffort effort : {PngEffort::Smallest, PngEffort::Fastest}) {
    // Both efforts use the same path, so the second pass overwrites the first file before reading
    // it back.
    const std::string path = folder.Path() + "/sample.png";
    ASSERT_TRUE(WritePng(WriterSample(), path, effort));
    std::ifstream file(path, std::ios::binary);
    ExpectDecodesTo({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()},
                    WriterSample());
  }
  // Writing into a folder that does not exist fails; this call also takes the two-argument form's
  // default effort.
  EXPECT_FALSE(WritePng(WriterSample(), folder.Path() + "/missing/sample.png"));
  EXPECT_FALSE(WritePng(gfx::Bitmap(), folder.Path() + "/empty.png"));
}

}  // namespace
}  // namespace rh::image
