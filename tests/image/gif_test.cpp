#include <gtest/gtest.h>

#include <gif_lib.h>

#include <algorithm>

#include "platform/image/animation.h"
#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"
#include "tests/support/test_colors.h"

namespace rh::image {
namespace {

using fixtures::GifFrame;

using test::kBlue;
using test::kGreen;
using test::kRed;
constexpr gfx::Pixel kClear = 0;
const std::vector<std::uint8_t> kPalette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
constexpr std::uint8_t kR = 1, kG = 2, kB = 3, kSeeThrough = 0;

// Four frames on a 4x4 screen, each showing one rule of composition.
std::vector<GifFrame> FourFrames() {
  GifFrame fill{0, 0, 4, 4, std::vector<std::uint8_t>(16, kR), 10, DISPOSE_DO_NOT};
  // Its bottom-right pixel is transparent; afterwards its area is cleared.
  GifFrame patch{1, 1, 2, 2, {kG, kG, kG, kSeeThrough}, 20, DISPOSE_BACKGROUND, kSeeThrough};
  // No delay asked; afterwards the screen returns to what it was before it.
  GifFrame corner{0, 0, 1, 1, {kB}, 0, DISPOSE_PREVIOUS};
  GifFrame last{3, 3, 1, 1, {kB}, 30, DISPOSE_DO_NOT};
  return {fill, patch, corner, last};
}

// Rows of a 4x4 frame, top to bottom.
void ExpectFrame(const Frame& frame, const std::vector<gfx::Pixel>& pixels, int delayMs) {
  EXPECT_EQ(frame.delayMs, delayMs);
  ASSERT_EQ(frame.bitmap.GetSize(), (gfx::Size{4, 4}));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(frame.bitmap.At(i % 4, i / 4), pixels[static_cast<std::size_t>(i)])
        << "pixel " << i % 4 << "," << i / 4;
  }
}

TEST(GifTest, KeepsEveryFrameComposedWithItsDelay) {
  sys::Result<Picture> picture = Decode(fixtures::EncodeGif(4, 4, kPalette, FourFrames()));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const auto& frames = picture.Value().frames;
  ASSERT_EQ(frames.size(), 4u);
  const gfx::Pixel R = kRed, G = kGreen, B = kBlue, C = kClear;
  ExpectFrame(frames[0], {R, R, R, R, R, R, R, R, R, R, R, R, R, R, R, R}, 100);
  ExpectFrame(frames[1], {R, R, R, R, R, G, G, R, R, G, R, R, R, R, R, R}, 200);
  // A frame that asks for no delay plays at 100 ms.
  ExpectFrame(frames[2], {B, R, R, R, R, C, C, R, R, C, C, R, R, R, R, R}, 100);
  ExpectFrame(frames[3], {R, R, R, R, R, C, C, R, R, C, C, R, R, R, R, B}, 300);
}

TEST(GifTest, InterlacedRowsLandInPlace) {
  GifFrame frame{0, 0, 1, 10, {}, 0, DISPOSE_DO_NOT};
  for (int y = 0; y < 10; ++y) frame.indices.push_back(static_cast<std::uint8_t>(y % 4));
  frame.interlaced = true;
  sys::Result<Picture> picture = Decode(fixtures::EncodeGif(1, 10, kPalette, {frame}));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const Frame& still = picture.Value().frames.at(0);
  EXPECT_EQ(still.delayMs, 0);  // a still picture has no delay
  const gfx::Pixel colours[] = {0xFF000000, kRed, kGreen, kBlue};
  for (int y = 0; y < 10; ++y) EXPECT_EQ(still.bitmap.At(0, y), colours[y % 4]) << y;
}

TEST(GifTest, FramesOutsideTheScreenAreClipped) {
  GifFrame wide{2, 3, 5, 5, std::vector<std::uint8_t>(25, kG), 0, DISPOSE_DO_NOT};
  sys::Result<Picture> picture = Decode(fixtures::EncodeGif(4, 4, kPalette, {wide}));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  const gfx::Bitmap& b = picture.Value().frames[0].bitmap;
  EXPECT_EQ(b.At(3, 3), kGreen);
  EXPECT_EQ(b.At(1, 3), kClear);
}

TEST(GifTest, ABrokenFrameEndsTheAnimation) {
  const fixtures::Bytes whole = fixtures::EncodeGif(4, 4, kPalette, FourFrames());
  // Cut within the last frame: the three frames before it remain.
  sys::Result<Picture> cut = Decode(std::span(whole).first(whole.size() - 4));
  ASSERT_TRUE(cut.Ok()) << cut.Failure().message;
  EXPECT_EQ(cut.Value().frames.size(), 3u);
  // Cut within the screen descriptor: no picture.
  sys::Result<Picture> header = Decode(std::span(whole).first(9));
  ASSERT_FALSE(header.Ok());
  EXPECT_EQ(header.Failure().message.rfind("broken gif", 0), 0u) << header.Failure().message;
}

// Played frame by frame from the file, an animation shows what the decoded picture holds, frame
// after frame and over again, at the size asked for: with every frame of the first pass kept
// (a large budget), with none kept (a budget of nothing), and cut short within its last frame.
TEST(GifTest, AnimationPlaysTheDecodedFramesOverAndOver) {
  const fixtures::Bytes whole = fixtures::EncodeGif(4, 4, kPalette, FourFrames());
  const fixtures::Bytes cut(whole.begin(), whole.end() - 4);
  for (const fixtures::Bytes& file : {whole, cut}) {
    const sys::Bytes bytes(file);
    sys::Result<Picture> decoded = Decode(bytes, {DecodeOptions::Fit::ScaledTo, {3, 5}});
    ASSERT_TRUE(decoded.Ok());
    const std::vector<Frame>& frames = decoded.Value().frames;
    for (std::size_t budget : {std::size_t{0}, std::size_t{1} << 20}) {
      std::unique_ptr<Animation> played = Animation::Open(bytes, {3, 5}, budget);
      ASSERT_NE(played, nullptr);
      EXPECT_TRUE(played->Animated());
      for (std::size_t i = 0; i < 3 * frames.size() + 1; ++i) {
        const Frame& expected = frames[i % frames.size()];
        const Frame& shown = played->Current();
        ASSERT_EQ(shown.bitmap.GetSize(), (gfx::Size{3, 5}));
        EXPECT_TRUE(
            std::equal(shown.bitmap.Data(), shown.bitmap.Data() + 15, expected.bitmap.Data()))
            << "frame " << i << " of " << frames.size() << ", budget " << budget;
        EXPECT_EQ(shown.delayMs, expected.delayMs);
        played->Advance();
      }
    }
  }
}

TEST(GifTest, AnimationOfOneFrameIsAStillPicture) {
  const sys::Bytes bytes(fixtures::EncodeGif(4, 4, kPalette, {FourFrames().front()}));
  std::unique_ptr<Animation> played = Animation::Open(bytes, {4, 4}, 0);
  ASSERT_NE(played, nullptr);
  EXPECT_FALSE(played->Animated());
  EXPECT_EQ(played->Current().bitmap.At(2, 2), kRed);
  EXPECT_EQ(played->Current().delayMs, 0);
  EXPECT_EQ(Animation::Open(sys::Bytes{'G', 'I', 'F'}, {4, 4}, 0), nullptr);
}

}  // namespace
}  // namespace rh::image
