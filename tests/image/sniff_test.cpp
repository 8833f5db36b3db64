/*
 * Checks that Sniff picks a format from leading magic bytes alone, and that Inspect reports size
 * and frame count or a failure message that Decode shares.
 */
#include <gtest/gtest.h>

#include <png.h>

#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"

namespace rh::image {
namespace {

struct SniffCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::optional<Format> format;
};

TEST(SniffTest, ChoosesTheFormatByMagicBytesOnly) {
  // The cases fix the rules: matching is case-sensitive, each signature must be present in full,
  // extra bytes after it are allowed, and of the GIF versions only 87a and 89a match.
  const SniffCase cases[] = {
      {"empty", {}, std::nullopt},
      {"bmp", {'B', 'M'}, Format::Bmp},
      {"bmp lower case", {'b', 'm', 0, 0}, std::nullopt},
      {"one byte of bmp", {'B'}, std::nullopt},
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0}, Format::Jpeg},
      {"jpeg without a marker", {0xFF, 0xD8, 0x00}, std::nullopt},
      {"png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, Format::Png},
      {"png with a bad line ending", {0x89, 'P', 'N', 'G', '\n', '\n', 0x1A, '\n'}, std::nullopt},
      {"png cut short", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, std::nullopt},
      {"gif87a", {'G', 'I', 'F', '8', '7', 'a'}, Format::Gif},
      {"gif89a", {'G', 'I', 'F', '8', '9', 'a', 1}, Format::Gif},
      {"gif88a", {'G', 'I', 'F', '8', '8', 'a'}, std::nullopt},
      {"text", {'h', 'e', 'l', 'l', 'o'}, std::nullopt},
  };
  // The case name is printed on failure, since the loop would otherwise hide which case broke.
  for (const SniffCase& c : cases) EXPECT_EQ(Sniff(c.bytes), c.format) << c.name;
}

TEST(InspectTest, SaysWhatThePictureIsOrWhyItIsNotShown) {
  fixtures::GifFrame frame{0, 0, 2, 2, {1, 1, 1, 1}, 5, 0};
  sys::Result<PictureInfo> gif =
      Inspect(fixtures::EncodeGif(3, 2, {0, 0, 0, 9, 9, 9}, {frame, frame}));
  ASSERT_TRUE(gif.Ok()) << gif.Failure().message;
  EXPECT_EQ(gif.Value().format, Format::Gif);
  EXPECT_EQ(gif.Value().width, 3);
  EXPECT_EQ(gif.Value().height, 2);
  EXPECT_EQ(gif.Value().frames, 2);

  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
  EXPECT_EQ(Inspect(text).Failure().message, "unrecognised format");
  EXPECT_EQ(Decode(text).Failure().message, "unrecognised format");
  const std::vector<std::uint8_t> stub = {'B', 'M', 0, 0, 0};
  // 'BM' passes Sniff, so this stub reaches the BMP reader and fails there rather than as an
  // unrecognised format.
  EXPECT_EQ(Inspect(stub).Failure().message, "broken bmp: header cut short");
}

}  // namespace
}  // namespace rh::image
