#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "platform/gfx/bitmap.h"
#include "platform/image/png_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_run.h"

namespace {

using nlohmann::json;

using rh::test::ToolRun;

ToolRun RunCheck(const std::string& arguments) {
  return rh::test::RunTool(std::string(ROSEHEART_CHECK_TOOL) + " " + arguments + " 2>/dev/null");
}

// A PNG of `width` x `height` in red, with one magenta pixel when `keyed`.
std::string RosePicture(int width, int height, bool keyed) {
  std::optional<rh::gfx::Bitmap> bitmap =
      rh::gfx::Bitmap::Create(width, height, rh::gfx::MakePixel(200, 0, 0));
  if (!bitmap) return {};
  if (keyed) bitmap->Set(0, 0, rh::gfx::MakePixel(255, 0, 255));
  std::vector<std::uint8_t> png = rh::image::EncodePng(*bitmap);
  return std::string(png.begin(), png.end());
}

// (file, line or 0, code) of every warning.
std::set<std::tuple<std::string, int, std::string>> Warnings(const json& report) {
  std::set<std::tuple<std::string, int, std::string>> warnings;
  for (const json& w : report["warnings"]) {
    warnings.emplace(w["file"], w["line"].is_null() ? 0 : w["line"].get<int>(), w["code"]);
  }
  return warnings;
}

TEST(CheckTool, ReportsEveryProblemOfAFolder) {
  rh::test::TempFolder folder;
  folder.Write("Default/1111.jpg", "not a picture");
  folder.Write("Default/MGH_Default.bmp", RosePicture(100, 100, false));
  folder.Write("Default/mgh_focus.BMP", RosePicture(80, 60, true));
  folder.Write("Default/Subtitle.txt", "one\ntwo\n");
  folder.Write("Default/MsgBox.txt",
               "first|One\r\n\r\nno bar\r\nno title|\r\n\xe7\x8e\xab\xe7\x91\xb0|x\r\n");
  folder.Write("Default/Config.ini",
               "[Love]\r\nName=\xc0\xee\r\n[Color]\r\nColor=16711935\r\n"
               "[Delay]\r\nSubtitle=0\r\nFlicker=-3\r\n");

  ToolRun run = RunCheck("--json --content " + folder.Path() + "/Default");
  ASSERT_EQ(run.status, 1) << run.output;
  json report = json::parse(run.output);

  EXPECT_EQ(report["files"], json::parse(R"({"1111.jpg": true, "MGH_Default.bmp": true,
      "MGH_Focus.bmp": true, "Subtitle.txt": true, "MsgBox.txt": true, "Config.ini": true,
      "Music_BG.mp3": false})"));
  EXPECT_EQ(report["settings"], json::parse(R"({
      "name": {"value": "李", "hex": "c0ee", "default": false},
      "color": {"value": 16711935, "default": false},
      "subtitle_ms": {"value": 0, "default": false},
      "flicker_ms": {"value": -3, "default": false},
      "painting_ms": {"value": 300, "default": true}})"));
  EXPECT_EQ(report["subtitle"]["lines"], 1);
  ASSERT_EQ(report["messages"].size(), 5u);
  EXPECT_EQ(report["messages"][0], json::parse(R"({"line": 1, "fields": 2, "message": "first",
      "message_hex": "6669727374", "title": "One", "title_hex": "4f6e65"})"));
  EXPECT_EQ(report["messages"][1]["fields"], 0);
  EXPECT_EQ(report["messages"][3]["fields"], 1);

  const std::set<std::tuple<std::string, int, std::string>> expected{
      {"Music_BG.mp3", 0, "missing-file"},     {"Config.ini", 0, "color-is-key"},
      {"Config.ini", 0, "delay-not-positive"}, {"Subtitle.txt", 1, "lf-line-ends"},
      {"MsgBox.txt", 5, "utf8-text"},          {"MsgBox.txt", 2, "empty-line"},
      {"MsgBox.txt", 3, "no-separator"},       {"MsgBox.txt", 4, "no-title"},
      {"1111.jpg", 0, "bad-picture"},          {"MGH_Default.bmp", 0, "no-key-pixel"},
      {"MGH_Focus.bmp", 0, "rose-size"},
  };
  EXPECT_EQ(Warnings(report), expected);
  EXPECT_EQ(report["warnings"].size(), expected.size() + 1);  // two delays are not positive

  EXPECT_EQ(report["pictures"]["background"]["format"], nullptr);
  EXPECT_TRUE(report["pictures"]["background"]["error"].is_string());
  EXPECT_EQ(report["pictures"]["rose_normal"], json::parse(R"({"file": "MGH_Default.bmp",
      "found": true, "format": "png", "width": 100, "height": 100, "frames": 1, "error": null})"));
  EXPECT_EQ(report["pictures"]["rose_focus"]["width"], 80);
  EXPECT_EQ(report["pictures"]["rose_focus"]["height"], 60);
}

TEST(CheckTool, ACleanFolderHasNoWarnings) {
  rh::test::TempFolder folder;
  folder.Write("Default/1111.jpg", RosePicture(64, 48, false));
  folder.Write("Default/MGH_Default.bmp", RosePicture(100, 100, true));
  folder.Write("Default/MGH_Focus.bmp", RosePicture(100, 100, true));
  folder.Write("Default/Music_BG.mp3", "ID3");
  folder.Write("Default/Subtitle.txt", "\xc4\xe3\xba\xc3\r\nline two\r\n");
  folder.Write("Default/MsgBox.txt", "a|b\r\nc|d\r\n");
  folder.Write("Default/Config.ini", "[Love]\r\nName=Rose\r\n");

  ToolRun run = RunCheck(folder.Path() + "/default");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Subtitle: 2 lines"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Love/Name = \"Rose\" (hex 526f7365)\n"), std::string::npos);
  EXPECT_NE(run.output.find("Delay/Flicker = 200  [default]"), std::string::npos);
  EXPECT_NE(run.output.find("Warnings: 0"), std::string::npos);
}

TEST(CheckTool, UnreadableFolderOrWrongUsageGivesStatusTwo) {
  rh::test::TempFolder folder;
  EXPECT_EQ(RunCheck(folder.Path() + "/missing").status, 2);
  EXPECT_EQ(RunCheck("--frobnicate").status, 2);
  EXPECT_EQ(RunCheck(folder.Path() + " " + folder.Path()).status, 2);
  EXPECT_EQ(RunCheck("--content").status, 2);
  EXPECT_EQ(RunCheck("--help").status, 0);
}

}  // namespace
