// A rose's click shows the message line that carries its number.
#include <gtest/gtest.h>

#include "content/show_literals.h"
#include "tests/show/show_fixture.h"

namespace roseheart::test {
namespace {

using rh::backend::Key;
using rh::backend::ScriptedInput;
using Kind = rh::test::ObservedEvent::Kind;

// With no delays the whole opening sequence happens at time 0; the highlight then steps every
// 200 ms, which does not move the roses.
ContentFolder QuickShow() { return ContentFolder::Standard(0, 0, 200); }

// Clicks each listed rose in turn, closing every box with Enter, then ends the show with Esc.
ShowRun ClickRoses(const ContentFolder& content, const std::vector<int>& roses) {
  RunSpec wanted;
  Millis t = 1000;
  for (int k : roses) {
    wanted.inputs.push_back({t, ScriptedInput::ClickAt(HeartPoint(k, wanted.screen))});
    wanted.inputs.push_back({t + 50, ScriptedInput::KeyPress(Key::Enter)});
    t += 200;
  }
  wanted.inputs.push_back({t, ScriptedInput::KeyPress(Key::Escape)});
  return RunShow(content.Path(), wanted);
}

struct Box {
  std::string text;
  std::string title;
  friend bool operator==(const Box&, const Box&) = default;
};

std::vector<Box> BoxesOf(const ShowRun& run) {
  std::vector<Box> boxes;
  for (const auto& e : run.Events(Kind::MessageBoxShown)) {
    boxes.push_back({e.text, e.name});
    EXPECT_EQ(e.flags, 262144u);
  }
  return boxes;
}

std::string Lines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    text += "message " + std::to_string(k) + "|title " + std::to_string(k) + "\r\n";
  }
  return text;
}

TEST(RoseMessagesTest, EachRoseShowsItsLineAndRosesBeyondTheLastShowTheClosingWish) {
  ContentFolder content = QuickShow();
  content.Messages(Lines(29));
  ShowRun run = ClickRoses(content, {1, 2, 16, 29, 30});
  EXPECT_EQ(run.result, 0);
  const std::vector<Box> expected = {{"message 1", "title 1"},
                                     {"message 2", "title 2"},
                                     {"message 16", "title 16"},
                                     {"message 29", "title 29"},
                                     {kClosingWish, kClosingWishTitle}};
  EXPECT_EQ(BoxesOf(run), expected);
  EXPECT_EQ(run.Events(Kind::MessageBoxClosed).size(), expected.size());
}

TEST(RoseMessagesTest, MissingFileGivesTheClosingWishEverywhere) {
  ContentFolder content = QuickShow();
  ShowRun run = ClickRoses(content, {1, 15, 30});
  EXPECT_EQ(run.result, 0);
  const Box wish{kClosingWish, kClosingWishTitle};
  EXPECT_EQ(BoxesOf(run), (std::vector<Box>{wish, wish, wish}));
}

TEST(RoseMessagesTest, LinesAreSplitAtTheFirstBarsOnly) {
  ContentFolder content = QuickShow();
  content.Messages(
      "text|title|more|fields\r\n"    // extra fields are ignored
      "|only a title\r\n"             // a leading bar gives an empty message
      "a\x81\x7c"
      "b|gbk\r\n"                     // a bar as second byte of a character does not split
      "\r\n"                          // an empty line keeps its place
      "no bar at all\r\n"
      "nothing after|\r\n"
      "last|line\r\n");
  ShowRun run = ClickRoses(content, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(run.result, 0) << "a line without a title must not end the show";
  EXPECT_TRUE(run.Events(Kind::RuntimeError).empty());
  const std::vector<Box> expected = {{"text", "title"},       {"", "only a title"},
                                     {"a\x81\x7c" "b", "gbk"}, {"", ""},
                                     {"no bar at all", ""},   {"nothing after", ""},
                                     {"last", "line"}};
  EXPECT_EQ(BoxesOf(run), expected);
}

TEST(RoseMessagesTest, ClickDuringTheHeartOpensAtTheNextStepAndHoldsTheSequence) {
  // 1024 x 768, no subtitle: the heart starts at 768 * 10 ms.
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  content.Messages(Lines(30));
  const Timeline times = TimelineFor(0, 768, 10, 300);
  RunSpec wanted;
  const Millis click = times.heartStart + 50;
  const Millis enter = times.heartStart + 1000;
  wanted.inputs = {{click, ScriptedInput::ClickAt(HeartPoint(1, wanted.screen))},
                 {enter, ScriptedInput::KeyPress(Key::Enter)},
                 {times.heartDone + 5000, ScriptedInput::KeyPress(Key::Escape)}};
  // The click is handled at the second pass's processing of events, just after rose 2 has been
  // placed. Rose 3 would appear at heartStart + 600 without the box; it now waits for the box to
  // close and then for one more step.
  wanted.shotsAt = {enter + 250, enter + 350};
  ShowRun run = RunShow(content.Path(), wanted);
  ASSERT_EQ(run.result, 0);
  const auto shown = run.Events(Kind::MessageBoxShown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].at, times.heartStart + 300);
  EXPECT_EQ(shown[0].text, "message 1");
  const gfx::Point rose3 = HeartPoint(3, wanted.screen);
  auto hasRose3 = [&](Millis at) {
    const gfx::Bitmap& shot = run.shots.at(at);
    return gfx::SameColor(shot.At(rose3.x, rose3.y), kNormalMark);
  };
  EXPECT_FALSE(hasRose3(enter + 250));
  EXPECT_TRUE(hasRose3(enter + 350));
}

}  // namespace
}  // namespace roseheart::test
