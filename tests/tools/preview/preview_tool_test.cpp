// The built roseheart-preview on small content folders: its screenshots, its log, its exit
// status and its error lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/show_literals.h"
#include "platform/gui/message_box_window.h"
#include "platform/image/picture.h"
#include "platform/text/shared_renderer.h"
#include "tests/show/show_fixture.h"
#include "tests/support/test_colors.h"
#include "tests/support/tool_run.h"

namespace roseheart::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using rh::test::kGreen;
using rh::test::kRed;

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One run of the tool, with its input script, its shots and its log in a folder of its own.
class ToolRun {
 public:
  // Runs the preview of `content` with `arguments` and the input `script`; shots, when the
  // arguments ask for any, go to ShotsPath(), and the log is read when the run succeeded.
  ToolRun(const std::string& content, const std::string& script,
          std::vector<std::string> arguments) {
    const bool shots = std::any_of(arguments.begin(), arguments.end(),
                                   [](const std::string& a) { return a.starts_with("--shot-"); });
    if (shots) arguments.insert(arguments.end(), {"--shots", ShotsPath()});
    arguments.insert(arguments.end(), {"--content", content, "--log", LogPath()});
    if (!script.empty()) {
      arguments.insert(arguments.end(), {"--input", outputs_.Write("input.txt", script)});
    }
    Run(arguments);
    if (status == 0) log = json::parse(ReadAll(LogPath()));
  }

  // The preview with just these arguments.
  explicit ToolRun(const std::vector<std::string>& arguments) { Run(arguments); }

  std::string ShotsPath() const { return outputs_.Path() + "/shots"; }
  std::string LogPath() const { return outputs_.Path() + "/log.json"; }
  std::string InputPath() const { return outputs_.Path() + "/input.txt"; }

  std::set<std::string> ShotFiles() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ShotsPath(), error)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  gfx::Bitmap Shot(const std::string& name) const {
    const std::string bytes = ReadAll(ShotsPath() + "/" + name);
    auto picture = rh::image::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!picture) {
      ADD_FAILURE() << name << ": " << picture.Failure().message;
      return {};
    }
    return picture.Value().frames[0].bitmap;
  }

  // The entries of one event kind.
  std::vector<json> Entries(const std::string& event) const {
    std::vector<json> found;
    for (const json& entry : log) {
      if (entry["event"] == event) found.push_back(entry);
    }
    return found;
  }

  int status = -1;
  std::string errors;  // what the tool wrote on standard error
  json log;

 private:
  void Run(const std::vector<std::string>& arguments) {
    std::string command = ROSEHEART_PREVIEW_TOOL;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) errors.append(chunk, got);
    const int wait = pclose(pipe);
    status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  }

  rh::test::TempFolder outputs_;
};

// A show whose whole opening sequence happens at time 0, with a slow highlight.
ContentFolder QuickShow() {
  return ContentFolder::Standard(0, 0, 200);
}

std::string At(Millis t, const std::string& event, gfx::Point p) {
  return std::to_string(t) + " " + event + " " + std::to_string(p.x) + " " + std::to_string(p.y) +
         "\n";
}

std::vector<gfx::Point> Sorted(std::vector<gfx::Point> points) {
  std::sort(points.begin(), points.end(),
            [](gfx::Point a, gfx::Point b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
  return points;
}

TEST(PreviewToolShotsTest, RosesOnTheHeartAndTheNameCentredOnA1365x768Screen) {
  const gfx::Size screen{1365, 768};
  const std::string name = "\xc4\xe3\xba\xc3 Rose";  // 你好 Rose
  ContentFolder content = ContentFolder::Standard(0, 10, 100000);
  content.Config("[Love]\r\nName=" + name +
                 "\r\n[Delay]\r\nSubtitle=0\r\nPainting=10\r\nFlicker=100000\r\n");
  // The last rose is placed at 290 ms, and the name shows with it.
  ToolRun run(content.Path(), "",
              {"--screen", "1365x768", "--until", "400", "--shot-at", "295,285"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.ShotFiles(), (std::set<std::string>{"shot-0000285.png", "shot-0000295.png"}));
  const gfx::Bitmap before = run.Shot("shot-0000285.png");
  const gfx::Bitmap after = run.Shot("shot-0000295.png");
  ASSERT_EQ(after.Width(), screen.width);
  ASSERT_EQ(after.Height(), screen.height);

  // Every rose shows its normal picture but the one the highlight's first step lit, point 2;
  // the marker pixels give each rose's left, right and top edges.
  std::vector<gfx::Point> left, right;
  for (int k = 1; k <= 30; ++k) {
    const gfx::Point at = HeartPoint(k, screen);
    if (k != 2) left.push_back(at);
    right.push_back({at.x + 99, at.y});
  }
  EXPECT_EQ(Sorted(FindPixels(after, kNormalMark)), Sorted(left));
  EXPECT_EQ(Sorted(FindPixels(after, kNormalMarkRight)), Sorted(right));
  EXPECT_EQ(FindPixels(after, kFocusMark), std::vector<gfx::Point>{HeartPoint(2, screen)});
  EXPECT_TRUE(FindPixels(after, kMagentaPixel).empty());

  // The name: hidden until the heart is complete, then the text renderer's mask for the label's
  // 344 x 32 box, whose top-left corner stands at ((1365 - 344) / 2, (768 - 32) / 2).
  EXPECT_TRUE(FindPixels(before, kRed).empty());
  const auto mask = rh::text::RenderText(name, {kSongTypeface, 14, true},
                                         rh::text::Layout::SingleLineCentred, {344, 32});
  std::vector<gfx::Point> expected;
  for (int y = 0; y < mask->height; ++y) {
    for (int x = 0; x < mask->width; ++x) {
      if (mask->At(x, y) == 255) expected.push_back({510 + x, 368 + y});
    }
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FindPixels(after, kRed), expected);

  // The log says where and when each rose appeared, and when the heart was complete.
  const std::vector<json> roses = run.Entries("rose-shown");
  ASSERT_EQ(roses.size(), 30u);
  for (int k = 1; k <= 30; ++k) {
    const gfx::Point at = HeartPoint(k, screen);
    EXPECT_EQ(roses[k - 1], json({{"t", 10 * (k - 1)},
                                  {"event", "rose-shown"},
                                  {"tag", std::to_string(k)},
                                  {"x", at.x},
                                  {"y", at.y},
                                  {"width", 100},
                                  {"height", 100}}))
        << k;
  }
  EXPECT_EQ(run.Entries("heart-complete"),
            std::vector<json>{json::parse(R"({"t": 290, "event": "heart-complete"})")});
}

TEST(PreviewToolShotsTest, SubtitleTextRisesOnePixelEachStepOverTheBackground) {
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  content.Subtitle("MMMMMMMM\r\nMMMMMMMM")
      .Config("[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=10\r\n");
  // Step i puts the window's top at 768 - i, at (i - 1) * 10 ms: at 2005 ms at 567, at 3005 ms
  // at 467.
  ToolRun run(content.Path(), "",
              {"--screen", "1024x768", "--until", "3100", "--shot-at", "2005,3005"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const gfx::Bitmap early = run.Shot("shot-0002005.png");
  const gfx::Bitmap late = run.Shot("shot-0003005.png");
  const auto green = FindPixels(early, kGreen);
  ASSERT_GT(green.size(), 10u);
  std::vector<gfx::Point> raised;
  for (gfx::Point p : green) {
    EXPECT_GE(p.y, 567);
    EXPECT_LT(p.y, 567 + 2 * 21);
    raised.push_back({p.x, p.y - 100});
  }
  EXPECT_EQ(FindPixels(late, kGreen), raised);
  // The keyed pixels around the text show the background.
  EXPECT_TRUE(gfx::SameColor(early.At(5, 600), kBackdrop));
  EXPECT_TRUE(FindPixels(early, kMagentaPixel).empty());
}

TEST(PreviewToolShotsTest, EveryIntervalUpToUntilButNoneAfterTheShowEnded) {
  ContentFolder content = QuickShow();
  ToolRun untilRun(content.Path(), "", {"--until", "3000", "--shot-every", "1000"});
  ASSERT_EQ(untilRun.status, 0) << untilRun.errors;
  EXPECT_EQ(untilRun.ShotFiles(),
            (std::set<std::string>{"shot-0001000.png", "shot-0002000.png", "shot-0003000.png"}));
  EXPECT_EQ(untilRun.Shot("shot-0003000.png").Width(), 1920) << "the default screen";
  // Stopping the show at --until is not the show closing its window or exiting.
  EXPECT_TRUE(untilRun.Entries("exit").empty());
  for (const json& destroyed : untilRun.Entries("window-destroyed")) {
    EXPECT_NE(destroyed["window"], "MainWindow");
  }
  EXPECT_EQ(untilRun.log.back(), json::parse(R"({"t": 3000, "event": "end", "reason": "until"})"));

  ToolRun escRun(content.Path(), "1500 key Esc\n", {"--until", "3000", "--shot-every", "1000"});
  ASSERT_EQ(escRun.status, 0) << escRun.errors;
  EXPECT_EQ(escRun.ShotFiles(), std::set<std::string>{"shot-0001000.png"});
  EXPECT_EQ(escRun.log.back(), json::parse(R"({"t": 1500, "event": "end", "reason": "exit"})"));
}

TEST(PreviewToolShotsTest, AShotThatCannotBeWrittenGivesStatusOneAndTheRunGoesOn) {
  ContentFolder content = QuickShow();
  rh::test::TempFolder blocked;
  fs::create_directories(blocked.Path() + "/shot-0000100.png");  // a folder in the file's place
  ToolRun run({"--content", content.Path(), "--until", "300", "--shot-at", "100,200", "--shots",
               blocked.Path()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "roseheart-preview: could not write " + blocked.Path() + "/shot-0000100.png\n");
  EXPECT_TRUE(fs::is_regular_file(blocked.Path() + "/shot-0000200.png"));
}

TEST(PreviewToolLogTest, TheRoseClickedShowsItsMessageAndEscEndsTheShowWithZero) {
  ContentFolder content = QuickShow();
  content.Messages("first|One\r\n\xc4\xe3\xba\xc3|\xc3\xb5\xb9\xe5\r\n");  // 你好|玫瑰
  ToolRun run(content.Path(),
              "# rose 2, then its box closed, then the end\n" +
                  At(1000, "click", HeartPoint(2, {1024, 768})) + "1050 key Enter\n" +
                  "1200 key Esc\n",
              {"--screen", "1024x768"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.log.front(), json({{"t", 0},
                                   {"event", "music"},
                                   {"path", content.Path() + "/Music_BG.mp3"},
                                   {"count", -1}}));
  // The subtitle window is loaded and shown while the main window is being created.
  EXPECT_EQ(run.Entries("window-shown"),
            (std::vector<json>{
                json::parse(R"({"t": 0, "event": "window-shown", "window": "SubtitleWindow"})"),
                json::parse(R"({"t": 0, "event": "window-shown", "window": "MainWindow"})")}));
  // The box stands where the run time lays it out.
  const gfx::Rect box =
      rh::gui::MessageBoxWindow::LayOut("\xc4\xe3\xba\xc3", 262144, "\xc3\xb5\xb9\xe5", {1024, 768})
          .screenRect;
  json shown = json::parse(R"({"t": 1000, "event": "message-box", "title": "玫瑰",
      "title_hex": "c3b5b9e5", "text": "你好", "text_hex": "c4e3bac3", "flags": 262144})");
  shown.update(json({{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}}));
  EXPECT_EQ(run.Entries("message-box"), std::vector<json>{shown});
  EXPECT_EQ(run.Entries("message-box-closed"),
            std::vector<json>{json::parse(R"({"t": 1050, "event": "message-box-closed"})")});
  EXPECT_EQ(run.Entries("exit"), std::vector<json>{json::parse(
                                     R"({"t": 1200, "event": "exit", "code": 0,
                                         "exit_routines_ran": true})")});
  EXPECT_EQ(run.log.back(), json::parse(R"({"t": 1200, "event": "end", "reason": "exit"})"));
  // In time order.
  for (std::size_t i = 1; i < run.log.size(); ++i) {
    EXPECT_LE(run.log[i - 1]["t"].get<Millis>(), run.log[i]["t"].get<Millis>()) << i;
  }
}

// An input script written straight from --list-roses, with no arithmetic: a click on each
// listed centre at the listed time opens that rose's own message box.
TEST(PreviewToolLogTest, ListedRosesCanBeClickedWhereAndWhenTheyAppear) {
  ContentFolder content = ContentFolder::Standard(2, 40, 200);
  content.Roses(SolidRose(kRed), SolidRose(kGreen));  // a rose takes clicks everywhere
  std::string messages;
  for (int k = 1; k <= 30; ++k) messages += "m" + std::to_string(k) + "|t\r\n";
  content.Messages(messages);
  const rh::test::ToolRun listing =
      rh::test::RunTool(std::string(ROSEHEART_PREVIEW_TOOL) +
                        " --list-roses --screen 1024x768 --content " + content.Path());
  ASSERT_EQ(listing.status, 0);
  const std::string& list = listing.output;
  std::istringstream lines(list);
  std::string header;
  std::getline(lines, header);
  EXPECT_EQ(header, "# tag centre-x centre-y shown-at-ms");
  std::string script;
  std::vector<std::string> tags;
  std::string tag;
  int x = 0, y = 0;
  Millis t = 0;
  while (lines >> tag >> x >> y >> t) {
    tags.push_back(tag);
    // The rose appears at t; the box of the click before it must be closed first.
    script += std::to_string(t) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    script += std::to_string(t + 1) + " key Enter\n";
  }
  ASSERT_EQ(tags.size(), 30u) << list;
  ToolRun run(content.Path(), script, {"--screen", "1024x768", "--until", "5000"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<json> boxes = run.Entries("message-box");
  ASSERT_EQ(boxes.size(), 30u);
  for (int k = 1; k <= 30; ++k) {
    EXPECT_EQ(tags[k - 1], std::to_string(k));
    EXPECT_EQ(boxes[k - 1]["text"], "m" + std::to_string(k)) << k;
  }
}

TEST(PreviewToolLogTest, TheMenuItemEndsTheShowWithZero) {
  ContentFolder content = QuickShow();
  // The menu opens at the pointer + 3; its one item lies just below that.
  ToolRun run(content.Path(), "1000 rclick 5 600\n1400 click 17 612\n", {"--screen", "1024x768"});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.Entries("popup-menu"),
            std::vector<json>{json::parse(R"({"t": 1000, "event": "popup-menu", "x": 8, "y": 603,
                "items": ["退出程序"], "items_hex": ["cdcbb3f6b3ccd0f2"]})")});
  EXPECT_EQ(run.Entries("exit"), std::vector<json>{json::parse(
                                     R"({"t": 1400, "event": "exit", "code": 0,
                                         "exit_routines_ran": true})")});
  EXPECT_EQ(run.log.back(), json::parse(R"({"t": 1400, "event": "end", "reason": "exit"})"));
}

TEST(PreviewToolLogTest, AnOpenBoxOrMenuTakesTheEventsOfItsTime) {
  ContentFolder content = QuickShow();
  content.Messages("one|1\r\ntwo|2\r\n");
  const gfx::Size screen{1024, 768};
  ToolRun run(content.Path(),
              At(1000, "click", HeartPoint(1, screen)) +
                  At(1100, "click", HeartPoint(2, screen)) +  // the box takes it: no second box
                  "1200 key Esc\n" +                          // closes the box, not the show
                  At(1300, "rclick", {5, 600}) +              //
                  "1400 key Esc\n" +                          // closes the menu, not the show
                  At(1500, "rclick", {5, 600}) +              //
                  At(1600, "click", {600, 700}) +             // closes the menu without a choice
                  "1700 key Esc\n",                           // ends the show
              {"--screen", "1024x768"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto boxes = run.Entries("message-box");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]["text"], "one");
  EXPECT_EQ(run.Entries("message-box-closed").at(0)["t"], 1200);
  const auto menus = run.Entries("popup-menu");
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0]["t"], 1300);
  EXPECT_EQ(menus[1]["t"], 1500);
  EXPECT_EQ(run.Entries("exit").at(0)["t"], 1700);
}

TEST(PreviewToolErrorsTest, BadInputFilesAndArgumentsGiveStatusTwoAndOneLine) {
  ContentFolder content = QuickShow();
  struct Case {
    std::string script;
    std::vector<std::string> arguments;
    std::string error;  // after the input file's path, when there is a script
  };
  const std::vector<Case> cases = {
      {"100 click 1 2\n# fine\n100 key Space\n",
       {},
       " line 3: expected Esc or Enter after \"key\", found \"Space\""},
      {"100 click 800 5\n",
       {"--screen", "800x600"},
       " line 1: expected X Y on the 800x600 screen, found \"800 5\""},
      {"",
       {"--screen", "800"},
       "--screen: expected WxH with sides from 1 to 8192, e.g. 1920x1080, found \"800\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ToolRun run(content.Path(), c.script, c.arguments);
    EXPECT_EQ(run.status, 2);
    const std::string path = c.script.empty() ? "" : run.InputPath();
    EXPECT_EQ(run.errors, "roseheart-preview: " + path + c.error + "\n");
  }
  // A missing folder is named, and the show plays with its defaults, as the show itself does.
  ToolRun noContent({"--content", content.Path() + "/none", "--until", "100"});
  EXPECT_EQ(noContent.status, 0);
  EXPECT_EQ(noContent.errors, "roseheart-preview: no content folder " + content.Path() +
                                  "/none (give one: roseheart-preview FOLDER)\n");
  ToolRun help({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.errors.empty());
}

}  // namespace
}  // namespace roseheart::test
