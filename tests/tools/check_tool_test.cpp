/*
 * Runs the check tool as a separate process on temporary content folders and asserts on its exit
 * status and its report. Most tests ask for the JSON report with --json, and a few read the plain
 * text report. A test builds a folder with TempFolder, usually by calling WriteCleanFolder and
 * then overwriting one file, and then calls RunCheck and parses stdout. Warnings reduces the
 * report's warning list to a set of (file, line, code) tuples for comparison. Exit status 0 means
 * no warnings, 1 means warnings, and 2 means an unreadable folder or bad usage; one test also
 * compares the preview tool's log with the check's timeline.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "platform/gfx/bitmap.h"
#include "platform/image/png_writer.h"
#include "tests/image/fixture_encoders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_run.h"

namespace {

using nlohmann::json;

using rh::test::ToolRun;

// Stderr is sent to /dev/null so that run.output holds only stdout and can go straight to
// json::parse. The arguments are joined into a shell command line as given, so each path must be a
// single shell word.
ToolRun RunCheck(const std::string& arguments) {
  return rh::test::RunTool(std::string(ROSEHEART_CHECK_TOOL) + " " + arguments + " 2>/dev/null");
}

// A PNG of `width` x `height` in red, with one magenta pixel when `keyed`.
std::string RosePicture(int width, int height, bool keyed) {
  // Create returns an optional; if it fails, the function returns an empty string, and the caller
  // then writes an empty file.
  std::optional<rh::gfx::Bitmap> bitmap =
      rh::gfx::Bitmap::Create(width, height, rh::gfx::MakePixel(200, 0, 0));
  if (!bitmap) return {};
  // Magenta (255, 0, 255) is the pixel the check looks for as a key; without it a rose gets
  // "no-key-pixel", as MGH_Default.bmp does in the first test.
  if (keyed) bitmap->Set(0, 0, rh::gfx::MakePixel(255, 0, 255));
  // The bytes are PNG even where the target name ends in .bmp, and the report then gives "format":
  // "png", so the check judges a picture by its content.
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

TEST(CheckToolTest, ReportsEveryProblemOfAFolder) {
  rh::test::TempFolder folder;
  folder.Write("Default/1111.jpg", "not a picture");
  folder.Write("Default/MGH_Default.bmp", RosePicture(100, 100, false));
  // The lower-case name is reported as MGH_Focus.bmp in "files", so the check matches file names
  // without regard to case. At 80 x 60 the picture gets rose-size.
  folder.Write("Default/mgh_focus.BMP", RosePicture(80, 60, true));
  folder.Write("Default/Subtitle.txt", "one\ntwo\n");
  folder.Write("Default/MsgBox.txt",
               "first|One\r\n\r\nno bar\r\nno title|\r\n\xe7\x8e\xab\xe7\x91\xb0|x\r\n");
  // 16711935 is reported as #FF00FF, which gives color-is-key. Subtitle=0 and Flicker=-3 each give
  // the same delay-not-positive tuple.
  folder.Write("Default/Config.ini",
               "[Love]\r\nName=\xc0\xee\r\n[Color]\r\nColor=16711935\r\n"
               "[Delay]\r\nSubtitle=0\r\nFlicker=-3\r\n");

  // Music_BG.mp3 is never written, so "files" marks it false and the check reports missing-file.
  ToolRun run = RunCheck("--json --content " + folder.Path() + "/Default");
  ASSERT_EQ(run.status, 1) << run.output;
  json report = json::parse(run.output);

  EXPECT_EQ(report["files"], json::parse(R"({"1111.jpg": true, "MGH_Default.bmp": true,
      "MGH_Focus.bmp": true, "Subtitle.txt": true, "MsgBox.txt": true, "Config.ini": true,
      "Music_BG.mp3": false})"));
  // Painting is not in Config.ini, so it keeps its default of 300 with "default": true.
  EXPECT_EQ(report["settings"], json::parse(R"({
      "name": {"value": "李", "hex": "c0ee", "default": false},
      "color": {"value": 16711935, "rgb": "#FF00FF", "default": false},
      "subtitle_ms": {"value": 0, "default": false},
      "flicker_ms": {"value": -3, "default": false},
      "painting_ms": {"value": 300, "default": true}})"));
  EXPECT_EQ(report["subtitle"]["lines"], 1);
  ASSERT_EQ(report["messages"].size(), 5u);
  EXPECT_EQ(report["messages"][0], json::parse(R"({"line": 1, "fields": 2, "message": "first",
      "message_hex": "6669727374", "message_bytes": 5, "title": "One", "title_hex": "4f6e65",
      "title_bytes": 3})"));
  EXPECT_EQ(report["messages"][1]["fields"], 0);
  // "no title|" has an empty title after its bar and is reported with 1 field, not 2.
  EXPECT_EQ(report["messages"][3]["fields"], 1);

  const std::set<std::tuple<std::string, int, std::string>> expected{
      {"Music_BG.mp3", 0, "missing-file"},      {"Config.ini", 0, "color-is-key"},
      {"Config.ini", 0, "delay-not-positive"},  {"Subtitle.txt", 1, "lf-line-ends"},
      {"MsgBox.txt", 5, "utf8-text"},           {"MsgBox.txt", 2, "empty-line"},
      {"MsgBox.txt", 3, "no-separator"},        {"MsgBox.txt", 4, "no-title"},
      {"1111.jpg", 0, "bad-picture"},           {"MGH_Default.bmp", 0, "no-key-pixel"},
      {"MGH_Focus.bmp", 0, "rose-size"},        {"MsgBox.txt", 0, "closing-wish"},
      {"Subtitle.txt", 0, "subtitle-vanishes"},
  };
  EXPECT_EQ(Warnings(report), expected);
  // Subtitle=0 and Flicker=-3 give two identical tuples, which the set holds once, so the raw list
  // is one longer.
  EXPECT_EQ(report["warnings"].size(), expected.size() + 1);  // two delays are not positive

  // 1111.jpg holds plain text, so the background picture has no format, only an error string.
  EXPECT_EQ(report["pictures"]["background"]["format"], nullptr);
  EXPECT_TRUE(report["pictures"]["background"]["error"].is_string());
  EXPECT_EQ(report["pictures"]["rose_normal"], json::parse(R"({"file": "MGH_Default.bmp",
      "found": true, "format": "png", "width": 100, "height": 100, "frames": 1, "error": null,
      "exif_orientation": 1, "transparent": false})"));
  EXPECT_EQ(report["pictures"]["rose_focus"]["width"], 80);
  EXPECT_EQ(report["pictures"]["rose_focus"]["height"], 60);
}

// The one hard limit on pictures, and the part of a rose that a button shows, are named with the
// file they touch.
TEST(CheckToolTest, NamesAPictureBeyondTheLimitAndARoseKeyedOutsideItsButton) {
  rh::test::TempFolder folder;
  // A PNG header that claims 20000 x 20000 pixels: refused before anything is decoded.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0", 29);
  // Four zero bytes follow the 29-byte header. The check refuses the picture on the size the
  // header claims and gives the error text asserted below.
  folder.Write("Default/1111.jpg", huge + std::string(4, '\0'));
  // Its one magenta pixel lies right of the 100 x 100 that the button draws.
  std::optional<rh::gfx::Bitmap> wide =
      rh::gfx::Bitmap::Create(150, 100, rh::gfx::MakePixel(200, 0, 0));
  // x = 120 lies outside the 100 x 100 the button draws. The check reports no-key-pixel although
  // the picture holds a magenta pixel, and rose-size for the width of 150.
  wide->Set(120, 10, rh::gfx::MakePixel(255, 0, 255));
  const std::vector<std::uint8_t> png = rh::image::EncodePng(*wide);
  folder.Write("Default/MGH_Default.bmp", std::string(png.begin(), png.end()));

  // The folder is given as a positional argument here, without --content.
  ToolRun run = RunCheck("--json " + folder.Path() + "/Default");
  ASSERT_EQ(run.status, 1) << run.output;
  json report = json::parse(run.output);
  EXPECT_EQ(report["pictures"]["background"]["error"], "too large: 20000 x 20000 pixels");
  const auto warnings = Warnings(report);
  EXPECT_TRUE(warnings.count({"1111.jpg", 0, "bad-picture"}));
  EXPECT_TRUE(warnings.count({"MGH_Default.bmp", 0, "no-key-pixel"}));
  EXPECT_TRUE(warnings.count({"MGH_Default.bmp", 0, "rose-size"}));
}

// 30 message lines, one for each rose.
std::string Messages(int count) {
  std::string text;
  // For example, Messages(2) gives "message 1|title\r\nmessage 2|title\r\n".
  for (int k = 1; k <= count; ++k) text += "message " + std::to_string(k) + "|title\r\n";
  return text;
}

std::string Tone() {
  // The MP3 is read from the source tree. If the file cannot be opened, the stream yields nothing
  // and the result is an empty string.
  std::ifstream file(ROSEHEART_SOURCE_DIR "/tests/audio/mp3/tone.mp3", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A folder that the show shows as it is meant: no warning.
void WriteCleanFolder(const rh::test::TempFolder& folder) {
  // Both roses are 100 x 100 and keyed, and every text uses CRLF. Config.ini sets only Love/Name,
  // so Color and the delays keep the defaults checked below.
  folder.Write("Default/1111.jpg", RosePicture(64, 48, false));
  folder.Write("Default/MGH_Default.bmp", RosePicture(100, 100, true));
  folder.Write("Default/MGH_Focus.bmp", RosePicture(100, 100, true));
  folder.Write("Default/Music_BG.mp3", Tone());
  folder.Write("Default/Subtitle.txt", "\xc4\xe3\xba\xc3\r\nline two\r\n");
  folder.Write("Default/MsgBox.txt", Messages(30));
  folder.Write("Default/Config.ini", "[Love]\r\nName=Rose\r\n");
}

TEST(CheckToolTest, ACleanFolderHasNoWarnings) {
  rh::test::TempFolder folder;
  WriteCleanFolder(folder);

  // The path uses lower-case "default" while the folder was written as "Default", and the test
  // still expects status 0.
  ToolRun run = RunCheck(folder.Path() + "/default");
  EXPECT_EQ(run.status, 0) << run.output;
  // Without --json the tool prints the text report, and the two CRLF lines count as 2.
  EXPECT_NE(run.output.find("Subtitle: 2 lines"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Love/Name = \"Rose\" (hex 526f7365)\n"), std::string::npos);
  EXPECT_NE(run.output.find("Delay/Flicker = 200  [default]"), std::string::npos);
  EXPECT_NE(run.output.find("Color/Color = 255 (#FF0000)  [default]"), std::string::npos);
  EXPECT_NE(run.output.find("Music: MP3, "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Warnings: 0"), std::string::npos);
}

std::string JpegCutShort() {
  rh::gfx::Bitmap photo = rh::image::fixtures::PhotoLike(64, 64);
  std::vector<std::uint8_t> jpeg =
      rh::image::fixtures::EncodeJpeg(photo, 90, rh::image::fixtures::Subsampling::k420);
  // Only the first half of a valid 64 x 64 JPEG is kept, so decoding runs out of data partway
  // through.
  return std::string(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
}

std::string RotatedJpeg() {
  std::vector<std::uint8_t> jpeg =
      rh::image::fixtures::JpegWithOrientation(*rh::gfx::Bitmap::Create(16, 8), 8, false);
  return std::string(jpeg.begin(), jpeg.end());
}

std::string TransparentRose() {
  rh::gfx::Bitmap rose = *rh::gfx::Bitmap::Create(100, 100, rh::gfx::MakePixel(200, 0, 0));
  // Only the corner pixel has alpha 0; the rest of the rose is opaque red.
  rose.Set(0, 0, rh::gfx::MakePixel(0, 0, 0, 0));
  std::vector<std::uint8_t> png = rh::image::EncodePng(rose);
  return std::string(png.begin(), png.end());
}

// One change to a clean folder, and the one warning it must bring, with the words that say
// what the show will do.
TEST(CheckToolTest, SeesWhatTheShowWillDo) {
  // bytes replace `file` in a clean folder, and arguments adds options before the path. If
  // warnings is not empty, at least one warning's text must contain words.
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::string arguments;
    std::set<std::tuple<std::string, int, std::string>> warnings;
    const char* words;
  };
  // On a 300-pixel screen this line wraps onto 2 rows. On the default screen it gives no warning,
  // as the last case shows.
  const std::string wide = "a line far too long for a screen of 300 pixels\r\n";
  const Case cases[] = {
      {"CutShortJpeg",
       "1111.jpg",
       JpegCutShort(),
       "",
       {{"1111.jpg", 0, "damaged-picture"}},
       "Premature end of JPEG file"},
      {"RotatedPhoto",
       "1111.jpg",
       RotatedJpeg(),
       "",
       {{"1111.jpg", 0, "exif-rotation"}},
       "turned 90 degrees anticlockwise"},
      {"TransparentRose",
       "MGH_Focus.bmp",
       TransparentRose(),
       "",
       {{"MGH_Focus.bmp", 0, "transparent-pixels"}},
       "still take clicks"},
      {"LargeRose",
       "MGH_Focus.bmp",
       RosePicture(160, 90, true),
       "",
       {{"MGH_Focus.bmp", 0, "rose-size"}},
       "only its top-left 100 x 100 pixels, and the rest of the 100 x 100 button stays empty"},
      {"TextAsMusic",
       "Music_BG.mp3",
       "not music at all\n",
       "",
       {{"Music_BG.mp3", 0, "music-does-not-play"}},
       "the show's player cannot play it"},
      {"HexColor",
       "Config.ini",
       "[Color]\r\nColor=#FF0000\r\n",
       "",
       {{"Config.ini", 0, "color-no-number"}},
       "Color=#FF0000 gives 0"},
      {"NamedColor",
       "Config.ini",
       "[Color]\r\nColor= red\r\n",
       "",
       {{"Config.ini", 0, "color-no-number"}},
       "Color=red gives 0"},
      {"ZeroColor", "Config.ini", "[Color]\r\nColor=0\r\n", "", {}, ""},
      {"DoubleZeroColor", "Config.ini", "[Color]\r\nColor=00\r\n", "", {}, ""},
      {"SignedZeroColor", "Config.ini", "[Color]\r\nColor=+0\r\n", "", {}, ""},
      {"FortyLines",
       "MsgBox.txt",
       Messages(40),
       "",
       {{"MsgBox.txt", 31, "unused-lines"}},
       "lines 31 to 40 belong to no rose"},
      {"FiveLines",
       "MsgBox.txt",
       Messages(5),
       "",
       {{"MsgBox.txt", 0, "closing-wish"}},
       "roses 6 to 30 show the closing wish"},
      {"WideLine",
       "Subtitle.txt",
       "short\r\n" + wide,
       "--screen 300x900",
       {{"Subtitle.txt", 2, "subtitle-too-wide"}, {"Subtitle.txt", 0, "subtitle-vanishes"}},
       "wider than the 300 x 900 screen: it wraps onto 2 rows"},
      {"WideLineOnAWideScreen", "Subtitle.txt", "short\r\n" + wide, "", {}, ""},
  };
  // Each case gets a fresh folder, so no change carries over into the next case.
  for (const Case& c : cases) {
    rh::test::TempFolder folder;
    WriteCleanFolder(folder);
    folder.Write(std::string("Default/") + c.file, c.bytes);
    // With empty arguments the command holds two spaces in a row, which the shell treats as one.
    ToolRun run = RunCheck("--json " + c.arguments + " " + folder.Path() + "/Default");
    json report = json::parse(run.output);
    const auto& expected = c.warnings;
    EXPECT_EQ(Warnings(report), expected) << c.name << "\n" << run.output;
    EXPECT_EQ(run.status, expected.empty() ? 0 : 1) << c.name;
    // said starts true when no warning is expected. Otherwise some warning's text must contain
    // c.words, and every warning must have a non-empty hint.
    bool said = expected.empty();
    for (const json& warning : report["warnings"]) {
      said = said || warning["text"].get<std::string>().find(c.words) != std::string::npos;
      EXPECT_FALSE(warning["hint"].get<std::string>().empty()) << c.name;
    }
    EXPECT_TRUE(said) << c.name << ": no warning says " << c.words;
  }
}

// Texts far longer than any show needs are read in pieces: a fault deep in a long subtitle is
// still found on its own line, every line is counted, and a long message is reported by its start
// and its length.
TEST(CheckToolTest, LongTextsAreReadWholeButReportedShort) {
  rh::test::TempFolder folder;
  WriteCleanFolder(folder);
  std::string subtitle;
  for (int k = 1; k < 200000; ++k) subtitle += "line " + std::to_string(k) + "\r\n";
  subtitle += "LF alone\n";  // line 200000, some megabytes in
  subtitle += "\xc4\xe3\r\n";
  folder.Write("Default/Subtitle.txt", subtitle);
  const std::string longMessage(5001, 'm');
  // The 5001-byte message plus Messages(29) makes 30 lines, one per rose.
  folder.Write("Default/MsgBox.txt", longMessage + "|title\r\n" + Messages(29));

  ToolRun run = RunCheck("--json " + folder.Path() + "/Default");
  json report = json::parse(run.output);
  EXPECT_EQ(report["subtitle"]["lines"], 200000);  // the LF alone ends no line
  EXPECT_TRUE(Warnings(report).contains({"Subtitle.txt", 200000, "lf-line-ends"})) << run.output;
  const json& first = report["messages"][0];
  // The report keeps only the first 4096 bytes of the message, while message_bytes still gives the
  // full 5001.
  EXPECT_EQ(first["message"], std::string(4096, 'm'));
  EXPECT_EQ(first["message_bytes"], 5001);
  EXPECT_EQ(first["title"], "title");

  run = RunCheck(folder.Path() + "/Default");
  // The text report shows the length of a cut-short message as "(5001 bytes in all)".
  EXPECT_NE(run.output.find("\"... (5001 bytes in all) | \"title\""), std::string::npos);
}

// Lines wider than the screen are named one by one only up to a point, then counted, so that a
// long subtitle cannot make the report as long as itself.
TEST(CheckToolTest, ManyWideLinesAreCountedBeyondTheTwentieth) {
  rh::test::TempFolder folder;
  WriteCleanFolder(folder);
  std::string subtitle;
  for (int k = 1; k <= 23; ++k) subtitle += "a line far too long for a screen of 300 pixels\r\n";
  folder.Write("Default/Subtitle.txt", subtitle);

  ToolRun run = RunCheck("--json --screen 300x3000 " + folder.Path() + "/Default");
  json report = json::parse(run.output);
  std::set<std::tuple<std::string, int, std::string>> expected{
      {"Subtitle.txt", 0, "subtitle-too-wide"}, {"Subtitle.txt", 0, "subtitle-vanishes"}};
  for (int line = 1; line <= 20; ++line) expected.insert({"Subtitle.txt", line, "subtitle-too-wide"});
  EXPECT_EQ(Warnings(report), expected) << run.output;
  EXPECT_NE(run.output.find("3 more lines are wider than the 300 x 3000 screen"), std::string::npos);
}

// The check's timeline is the show's own: the preview plays the same folder on the same screen
// and logs each rose and the complete heart at the times and places the check gave.
TEST(CheckToolTest, TimelineAgreesWithThePreview) {
  rh::test::TempFolder folder;
  WriteCleanFolder(folder);
  // Subtitle=3 and Painting=7 set the step and wait lengths used in the arithmetic below.
  folder.Write("Default/Config.ini", "[Delay]\r\nSubtitle=3\r\nPainting=7\r\n");
  ToolRun check = RunCheck("--json --screen 1024x768 " + folder.Path() + "/Default");
  json timeline = json::parse(check.output)["timeline"];
  // Two lines: 2 x 21 + 768 steps of 3 ms; then 29 waits of 7 ms.
  EXPECT_EQ(timeline["climb_ends_ms"], (2 * 21 + 768) * 3);
  EXPECT_EQ(timeline["heart_complete_ms"], (2 * 21 + 768) * 3 + 29 * 7);

  const std::string log = folder.Path() + "/log.json";
  // At 1024 x 768 the heart completes at 2430 + 29 x 7 = 2633 ms, well before the preview stops at
  // 5000.
  ToolRun preview =
      rh::test::RunTool(std::string(ROSEHEART_PREVIEW_TOOL) + " --content " + folder.Path() +
                        "/Default --screen 1024x768 --until 5000" + " --log " + log);
  ASSERT_EQ(preview.status, 0);
  std::ifstream file(log);
  json entries = json::parse(file);
  std::vector<json> shown;
  for (const json& entry : entries) {
    // Only tag, x, y and t are kept. The vectors are compared in order, so roses must appear in
    // the same sequence as in the timeline.
    if (entry["event"] == "rose-shown") {
      shown.push_back(
          {{"tag", entry["tag"]}, {"x", entry["x"]}, {"y", entry["y"]}, {"t", entry["t"]}});
    }
    if (entry["event"] == "heart-complete") {
      // This is checked only if the preview logged a heart-complete event.
      EXPECT_EQ(entry["t"], timeline["heart_complete_ms"]);
    }
  }
  std::vector<json> predicted;
  for (const json& rose : timeline["roses"]) {
    predicted.push_back(
        {{"tag", rose["tag"]}, {"x", rose["x"]}, {"y", rose["y"]}, {"t", rose["t"]}});
  }
  EXPECT_EQ(shown, predicted);
}

TEST(CheckToolTest, UnreadableFolderOrWrongUsageGivesStatusTwo) {
  rh::test::TempFolder folder;
  // The cases are a missing folder, an unknown option, two folders, and --content with no value.
  // --help alone exits with 0.
  EXPECT_EQ(RunCheck(folder.Path() + "/missing").status, 2);
  EXPECT_EQ(RunCheck("--frobnicate").status, 2);
  EXPECT_EQ(RunCheck(folder.Path() + " " + folder.Path()).status, 2);
  EXPECT_EQ(RunCheck("--content").status, 2);
  EXPECT_EQ(RunCheck("--help").status, 0);
}

}  // namespace
