/*
 * Runs the built import tool on small source folders written as a Linux user would write them,
 * then checks its report, the converted files, and that the check tool accepts the result.
 * Messages, AlphaRose and KeyedRose build source contents as bytes, WriteSource puts a full set
 * under src, and DecodeFile reads an output picture back through rh::image. Each test calls
 * Import, which runs the tool through a shell with its messages merged into run.output, then
 * inspects run.status, run.output and DEST. The cases are a full import, EXIF rotation, failures
 * that must leave DEST untouched, --force with --replace, and usage errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/image/picture.h"
#include "platform/image/png_writer.h"
#include "platform/sys/file_read.h"
#include "tests/image/fixture_encoders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_colors.h"
#include "tests/support/tool_run.h"

namespace {

namespace fs = std::filesystem;
using rh::gfx::MakePixel;

constexpr rh::gfx::Pixel kRed = MakePixel(220, 0, 0);
constexpr rh::gfx::Pixel kBlue = MakePixel(0, 0, 220);
// The colour the full import expects wherever the source rose was transparent.
constexpr rh::gfx::Pixel kKey = rh::test::kMagenta;

// Copies bytes unchanged into a string, so encoded pictures can be handed to TempFolder::Write.
std::string AsText(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// 2>&1 sends the tool's messages into run.output alongside whatever it prints normally.
rh::test::ToolRun Import(const std::string& arguments) {
  return rh::test::RunTool(std::string(ROSEHEART_IMPORT_TOOL) + " " + arguments + " 2>&1");
}

// 30 messages written in UTF-8 with LF line ends, as a Linux editor writes them.
std::string Messages() {
  std::string text;
  for (int k = 1; k <= 30; ++k) {
    // Each of the 30 lines holds its number between fixed UTF-8 bytes, then a bar separating two
    // fields.
    text += "\xe7\xac\xac" + std::to_string(k) + " \xe6\x9c\xb5|\xe7\x8e\xab\xe7\x91\xb0\n";
  }
  return text;
}

// A rose as a drawing program saves it: 160 x 160, red on transparent corners.
std::string AlphaRose() {
  // Transparent background with an opaque red square spanning 40 to 119 on both axes, leaving a
  // 40-pixel transparent margin.
  rh::gfx::Bitmap rose = *rh::gfx::Bitmap::Create(160, 160, MakePixel(0, 0, 0, 0));
  for (int y = 40; y < 120; ++y) {
    for (int x = 40; x < 120; ++x) rose.Set(x, y, kRed);
  }
  return AsText(rh::image::EncodePng(rose));
}

// Opaque red with one key-coloured corner pixel; the full import expects this file copied byte for
// byte into DEST.
std::string KeyedRose() {
  rh::gfx::Bitmap rose = *rh::gfx::Bitmap::Create(100, 100, kRed);
  rose.Set(0, 0, kKey);
  return AsText(rh::image::EncodePng(rose));
}

// Everything a show needs, written as a person on Linux writes it.
void WriteSource(const rh::test::TempFolder& folder) {
  // Written in lower case, yet the test expects it reported and written as Subtitle.txt.
  folder.Write("src/subtitle.txt", "\xe4\xbd\xa0\xe5\xa5\xbd\nsecond line\n");
  folder.Write("src/MsgBox.txt", Messages());
  folder.Write("src/Config.ini", "[Love]\nName=\xe5\xb0\x8f\xe7\xba\xa2\n[Color]\nColor=255\n");
  // Named .jpg but holding PNG bytes of a 64 x 48 bitmap.
  folder.Write("src/1111.jpg", AsText(rh::image::EncodePng(*rh::gfx::Bitmap::Create(64, 48))));
  folder.Write("src/MGH_Default.bmp", AlphaRose());
  folder.Write("src/MGH_Focus.bmp", KeyedRose());
  folder.Write(
      "src/Music_BG.mp3",
      AsText(rh::image::fixtures::ReadFile(ROSEHEART_SOURCE_DIR "/tests/audio/mp3/tone.mp3")));
}

// On a decode failure it records a non-fatal failure with the path and message and returns a
// default Bitmap, so the caller's size assertion then fails instead of crashing.
rh::gfx::Bitmap DecodeFile(const std::string& path) {
  rh::sys::Result<rh::image::Picture> picture = rh::image::Decode(rh::sys::ReadFile(path));
  if (!picture) ADD_FAILURE() << path << ": " << picture.Failure().message;
  return picture ? picture.Value().frames[0].bitmap : rh::gfx::Bitmap();
}

TEST(ImportToolTest, MakesAFolderTheCheckFindsClean) {
  rh::test::TempFolder folder;
  WriteSource(folder);
  const std::string dest = folder.Path() + "/Default";
  rh::test::ToolRun run = Import(folder.Path() + "/src " + dest);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Subtitle.txt: UTF-8 with LF line ends -> GBK with CR LF, 2 lines"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("MGH_Default.bmp: png 160 x 160, with transparent pixels: fitted"),
            std::string::npos)
      << run.output;

  // Text is converted from UTF-8 to GBK with each LF turned into CR LF; ASCII such as second line
  // passes through unchanged.
  EXPECT_EQ(AsText(rh::sys::ReadFile(dest + "/Subtitle.txt")),
            "\xc4\xe3\xba\xc3\r\nsecond line\r\n");
  EXPECT_EQ(AsText(rh::sys::ReadFile(dest + "/Config.ini")),
            "[Love]\r\nName=\xd0\xa1\xba\xec\r\n[Color]\r\nColor=255\r\n");

  // The rose is keyed where it was transparent and keeps its proportions: 160 became 100, so
  // its 80-pixel square became 50 pixels in the middle.
  rh::gfx::Bitmap rose = DecodeFile(dest + "/MGH_Default.bmp");
  ASSERT_EQ(rose.GetSize(), (rh::gfx::Size{100, 100}));
  // Scaling 160 to 100 multiplies by 0.625, so the square 40..119 lands on about 25..74; (24,50)
  // lies just left of it and (50,76) just below, so both must be key.
  for (auto [x, y] : {std::pair{0, 0}, {99, 99}, {24, 50}, {50, 76}}) {
    EXPECT_EQ(rose.At(x, y), kKey) << x << "," << y;
  }
  for (auto [x, y] : {std::pair{26, 26}, {50, 50}, {73, 73}}) {
    EXPECT_EQ(rose.At(x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(rh::sys::ReadFile(dest + "/MGH_Focus.bmp"),
            rh::sys::ReadFile(folder.Path() + "/src/MGH_Focus.bmp"));

  // The separate check tool must exit 0 on the folder this import produced.
  rh::test::ToolRun check = rh::test::RunTool(std::string(ROSEHEART_CHECK_TOOL) + " " + dest);
  EXPECT_EQ(check.status, 0) << check.output;
}

TEST(ImportToolTest, TurnsARotatedPhotoUpright) {
  rh::test::TempFolder folder;
  // Stored lying on its side: red left, blue right; the camera says "turn 90 degrees clockwise",
  // so upright the red half is at the top.
  rh::gfx::Bitmap stored = *rh::gfx::Bitmap::Create(64, 32, kBlue);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) stored.Set(x, y, kRed);
  }
  folder.Write("src/1111.jpg", AsText(rh::image::fixtures::JpegWithOrientation(stored, 6, false)));
  rh::test::ToolRun run = Import(folder.Path() + "/src " + folder.Path() + "/Default");
  ASSERT_EQ(run.status, 0) << run.output;
  // A quarter turn clockwise swaps 64 x 32 to 32 x 64 and moves the red left half to the top.
  EXPECT_NE(run.output.find("turned 90 degrees clockwise: turned upright, written as JPEG 32 x 64"),
            std::string::npos)
      << run.output;
  rh::gfx::Bitmap upright = DecodeFile(folder.Path() + "/Default/1111.jpg");
  ASSERT_EQ(upright.GetSize(), (rh::gfx::Size{32, 64}));
  // (16,8) lies in the top half and (16,56) in the bottom, both well away from the colour boundary
  // at y = 32.
  EXPECT_GT(rh::gfx::RedOf(upright.At(16, 8)), 180);
  EXPECT_GT(rh::gfx::BlueOf(upright.At(16, 56)), 180);
}

// Each failure stops the import before DEST changes: it keeps its old file, and no half-made
// folder is left beside it.
TEST(ImportToolTest, AFailureLeavesTheDestinationAsItWas) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* options;
    const char* message;
  };
  // The first three pass --force, so only the bad input can stop them; the last omits it and is
  // stopped because DEST already holds old.txt.
  const Case cases[] = {
      {"src/MsgBox.txt", "a|b\nrose \xf0\x9f\x8c\xb9|c\n", "--force",
       "MsgBox.txt:2:6: \"\xf0\x9f\x8c\xb9\" U+1F339 has no GBK form"},
      {"src/Subtitle.txt", "a\xc3\x28", "--force", "Subtitle.txt: neither UTF-8 nor GBK"},
      {"src/1111.jpg", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16), "--force",
       "1111.jpg: the file is WebP: the show reads only JPEG, PNG, BMP and GIF"},
      {"src/Subtitle.txt", "fine\n", "", "is not empty: give --force"},
  };
  for (const Case& c : cases) {
    // A fresh folder per case keeps each run's DEST and leftovers apart from the others.
    rh::test::TempFolder folder;
    folder.Write(c.file, c.bytes);
    folder.Write("Default/old.txt", "old");
    rh::test::ToolRun run =
        Import(std::string(c.options) + " " + folder.Path() + "/src " + folder.Path() + "/Default");
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(AsText(rh::sys::ReadFile(folder.Path() + "/Default/old.txt")), "old");
    // Only src and Default may remain in the temp folder, so no half-made folder is left beside
    // DEST.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << c.message;
  }
}

TEST(ImportToolTest, ForceReplacesTheWholeFolderAndReplacePutsAPlaceholder) {
  rh::test::TempFolder folder;
  folder.Write("src/Subtitle.txt", "rose \xf0\x9f\x8c\xb9\n");
  folder.Write("Default/old.txt", "old");
  // Options come before and after the source and DEST ends in a slash, and the tool must still
  // succeed.
  rh::test::ToolRun run =
      Import("--replace " + folder.Path() + "/src --force " + folder.Path() + "/Default/");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(fs::exists(folder.Path() + "/Default/old.txt"));
  // The character without a GBK form becomes a two-byte placeholder and the LF becomes CR LF.
  EXPECT_EQ(AsText(rh::sys::ReadFile(folder.Path() + "/Default/Subtitle.txt")),
            "rose \xa1\xf5\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(ImportToolTest, WrongUsageGivesStatusTwo) {
  // No arguments, a single path, or an unknown option must each give status 2.
  EXPECT_EQ(Import("").status, 2);
  EXPECT_EQ(Import("only-one").status, 2);
  EXPECT_EQ(Import("--frobnicate a b").status, 2);
  rh::test::ToolRun help = Import("--help");
  EXPECT_EQ(help.status, 0);
  // rfind starting at position 0 returns 0 only when the output begins with the usage line.
  EXPECT_EQ(help.output.rfind("Usage: roseheart-import", 0), 0u);
}

}  // namespace
