// The opening sequence: the subtitle's climb, the name, the heart.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/show_literals.h"
#include "platform/gui/runtime.h"
#include "platform/text/shared_renderer.h"
#include "tests/show/show_fixture.h"

namespace roseheart::test {
namespace {

using rh::backend::Key;
using rh::backend::RecordKind;
using rh::backend::ScriptedInput;
using Kind = rh::test::ObservedEvent::Kind;

// The moves of the window created second: the subtitle window.
std::vector<rh::backend::BackendRecord> SubtitleMoves(const ShowRun& run) {
  std::vector<rh::backend::NativeId> created;
  for (const auto& r : run.Records()) {
    if (r.kind == RecordKind::Created) created.push_back(r.window);
  }
  std::vector<rh::backend::BackendRecord> moves;
  if (created.size() < 2) return moves;
  for (const auto& r : run.Records()) {
    if (r.kind == RecordKind::Moved && r.window == created[1]) moves.push_back(r);
  }
  return moves;
}

TEST(SubtitleScrollTest, ClimbsOnePixelPerStepForTheLinesAndTheScreen) {
  struct Case {
    const char* subtitle;
    int steps;  // lines * 21 + 768
  };
  const Case cases[] = {{"one\r\ntwo\r\nthree", 831}, {"", 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtitle);
    ContentFolder content = ContentFolder::Standard(10, 300, 200);
    content.Subtitle(c.subtitle);
    RunSpec wanted;
    wanted.until = 20000;
    ShowRun run = RunShow(content.Path(), wanted);
    EXPECT_EQ(run.result, rh::gui::kRunHalted);
    const auto moves = SubtitleMoves(run);
    // Parked just below the screen on creation, then one move per step.
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(c.steps) + 1);
    EXPECT_EQ(moves.front().rect, (gfx::Rect{0, 768, 1024, 768}));
    EXPECT_EQ(moves[1].rect, (gfx::Rect{0, 767, 1024, 768}));
    EXPECT_EQ(moves.back().rect, (gfx::Rect{0, 768 - c.steps, 1024, 768}));
    for (std::size_t i = 1; i < moves.size(); ++i) {
      ASSERT_EQ(moves[i].time, static_cast<Millis>(i - 1) * 10) << "step " << i;
    }
    // Destroyed at the next processing of events, after the last step's wait.
    const auto destroyed = run.Events(Kind::WindowDestroyed);
    ASSERT_FALSE(destroyed.empty());
    EXPECT_EQ(destroyed[0].name, "SubtitleWindow");
    EXPECT_EQ(destroyed[0].at, moves.back().time + 10);
  }
}

TEST(SubtitleScrollTest, TextShowsInItsColourAndKeyedPixelsReachTheBackground) {
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  content.Subtitle("MMMMMMMM\r\nMMMMMMMM")
      .Config("[Color]\r\nColor=65280\r\n[Delay]\r\nSubtitle=10\r\n");
  RunSpec wanted;
  // Step i moves the window to 768 - i at (i - 1) * 10 ms: at 2005 its top stands at 567.
  wanted.shotsAt = {2005};
  wanted.inputs = {{2005, ScriptedInput::RightClickAt({5, 600})},
                 {2100, ScriptedInput::KeyPress(Key::Escape)}};
  wanted.until = 3000;
  ShowRun run = RunShow(content.Path(), wanted);
  const gfx::Bitmap& shot = run.shots.at(2005);
  const auto green = FindPixels(shot, gfx::MakePixel(0, 255, 0));
  ASSERT_FALSE(green.empty());
  for (gfx::Point p : green) {
    EXPECT_GE(p.y, 567);
    EXPECT_LT(p.y, 567 + 2 * 21);
  }
  // Everywhere else the keyed window shows the background through.
  EXPECT_TRUE(gfx::SameColor(shot.At(5, 600), kBackdrop));
  EXPECT_TRUE(FindPixels(shot, kMagentaPixel).empty());
  // A right click on a keyed pixel reaches the background and opens its menu.
  const auto menus = run.Events(Kind::PopupMenuOpened);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].at, 2010);  // at the sequence's next processing of events
}

TEST(HeartTest, RosesStandOnTheCentredHeartPointsOnOddScreensToo) {
  const gfx::Size screens[] = {{1024, 768}, {1365, 768}, {639, 480}};
  for (gfx::Size screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    ContentFolder content = ContentFolder::Standard(0, 0, 100000);
    RunSpec wanted;
    wanted.screen = screen;
    wanted.shotsAt = {50};
    wanted.until = 100;
    ShowRun run = RunShow(content.Path(), wanted);
    const gfx::Bitmap& shot = run.shots.at(50);
    // The worker's first step lights point 2 for a long wait; every other rose shows its normal
    // picture, whose two marker pixels give its left, right and top edges.
    std::vector<gfx::Point> expectedLeft, expectedRight;
    auto onScreen = [&](gfx::Point p) {
      return p.x >= 0 && p.y >= 0 && p.x < screen.width && p.y < screen.height;
    };
    for (int k = 1; k <= 30; ++k) {
      const gfx::Point at = HeartPoint(k, screen);
      if (k != 2 && onScreen(at)) expectedLeft.push_back(at);
      if (onScreen({at.x + 99, at.y})) expectedRight.push_back({at.x + 99, at.y});
    }
    auto sorted = [](std::vector<gfx::Point> v) {
      std::sort(v.begin(), v.end(),
                [](gfx::Point a, gfx::Point b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
      return v;
    };
    EXPECT_EQ(sorted(FindPixels(shot, kNormalMark)), sorted(expectedLeft));
    EXPECT_EQ(sorted(FindPixels(shot, kNormalMarkRight)), sorted(expectedRight));
    const gfx::Point lit = HeartPoint(2, screen);
    EXPECT_EQ(FindPixels(shot, kFocusMark),
              onScreen(lit) ? std::vector<gfx::Point>{lit} : std::vector<gfx::Point>{});
    EXPECT_TRUE(FindPixels(shot, kMagentaPixel).empty());
  }
  EXPECT_EQ(HeartPoint(1, {1024, 768}), (gfx::Point{454, 165}));
  EXPECT_EQ(HeartPoint(16, {1024, 768}), (gfx::Point{457, 624}));
  EXPECT_EQ(HeartPoint(1, {1365, 768}).x, 624);
  EXPECT_EQ(HeartPoint(8, {639, 480}).x, -68);
}

TEST(HeartTest, LaterRosesLieAboveEarlierOnesAndTheTemplateRoseAboveAll) {
  ContentFolder content = ContentFolder::Standard(0, 0, 100000);
  content.Roses(SolidRose(gfx::MakePixel(200, 0, 0)), SolidRose(gfx::MakePixel(200, 0, 0)));
  content.Messages("one|1\r\ntwo|2\r\nthree|3\r\n");
  RunSpec wanted;
  // Points 2 (419,107) and 3 (362,61) overlap in x 419..461, y 107..160; points 1 (454,165) and
  // 2 overlap in x 454..518, y 165..206.
  wanted.inputs = {{100, ScriptedInput::ClickAt({430, 120})},
                 {150, ScriptedInput::KeyPress(Key::Enter)},
                 {200, ScriptedInput::ClickAt({460, 180})},
                 {250, ScriptedInput::KeyPress(Key::Enter)}};
  wanted.until = 400;
  ShowRun run = RunShow(content.Path(), wanted);
  const auto boxes = run.Events(Kind::MessageBoxShown);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "three");
  EXPECT_EQ(boxes[1].text, "one");
}

TEST(HeartTest, TheNameIsHiddenUntilTheHeartIsCompleteThenCentred) {
  const std::string name = "\xc4\xe3\xba\xc3 Rose";  // 你好 Rose
  const gfx::Pixel red = gfx::MakePixel(255, 0, 0);
  struct Case {
    gfx::Size screen;
    gfx::Point label;  // the label's top-left corner
  };
  const Case cases[] = {{{1024, 768}, {340, 368}}, {{1365, 768}, {510, 368}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width);
    ContentFolder content = ContentFolder::Standard(0, 10, 100000);
    content.Config("[Love]\r\nName=" + name +
                   "\r\n[Delay]\r\nSubtitle=0\r\nPainting=10\r\nFlicker=100000\r\n");
    RunSpec wanted;
    wanted.screen = c.screen;
    wanted.shotsAt = {285, 295};  // just before and just after the last rose
    wanted.until = 400;
    ShowRun run = RunShow(content.Path(), wanted);
    EXPECT_TRUE(FindPixels(run.shots.at(285), red).empty());

    // The label draws the same mask a 344 x 32 box gets from the text renderer.
    const auto mask = rh::text::RenderText(name, {kSongTypeface, 14, true},
                                           rh::text::Layout::SingleLineCentred, {344, 32});
    std::vector<gfx::Point> expected;
    for (int y = 0; y < mask->height; ++y) {
      for (int x = 0; x < mask->width; ++x) {
        if (mask->At(x, y) == 255) expected.push_back({c.label.x + x, c.label.y + y});
      }
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(FindPixels(run.shots.at(295), red), expected);
  }
}

}  // namespace
}  // namespace roseheart::test
