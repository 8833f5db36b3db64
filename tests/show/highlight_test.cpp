// The highlight that runs round the heart, and the double-click that pauses and resumes it.
#include <gtest/gtest.h>

#include "tests/show/show_fixture.h"

namespace roseheart::test {
namespace {

using rh::backend::Key;
using rh::backend::RecordKind;
using rh::backend::ScriptedInput;
using Kind = rh::test::ObservedEvent::Kind;

const gfx::Size kScreen{1024, 768};
// A background pixel that no rose, label or subtitle covers.
const gfx::Point kBackground{5, 5};

// The heart points whose rose shows the focus picture in `shot`.
std::vector<int> LitPoints(const gfx::Bitmap& shot) {
  std::vector<int> lit;
  for (int k = 1; k <= 30; ++k) {
    const gfx::Point p = HeartPoint(k, kScreen);
    if (gfx::SameColor(shot.At(p.x, p.y), kFocusMark)) lit.push_back(k);
  }
  return lit;
}

// With no subtitle and no painting delay the heart is complete at time 0, and the highlight
// starts then.
RunSpec HighlightSpec(std::vector<Millis> shots, Millis until) {
  RunSpec wanted;
  wanted.shotsAt = std::move(shots);
  wanted.until = until;
  return wanted;
}

TEST(HighlightTest, ALapHas29WaitsAndPassesPointOneWithoutWaiting) {
  ContentFolder content = ContentFolder::Standard(0, 0, 200);
  std::vector<Millis> shots;
  for (int step = 0; step < 60; ++step) shots.push_back(100 + 200 * step);
  ShowRun run = RunShow(content.Path(), HighlightSpec(shots, 12100));
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(LitPoints(run.shots.at(100 + 200 * step)), std::vector<int>{2 + step % 29});
  }
}

TEST(HighlightTest, DoubleClickPausesWithinOneStepAndResumesFromPointOne) {
  ContentFolder content = ContentFolder::Standard(0, 0, 200);
  RunSpec wanted = HighlightSpec({1150, 1250, 1900, 2050, 2250}, 2300);
  // At 1050 point 7 is lit (its wait runs 1000..1200). The worker sees the stop at 1200, after
  // lighting point 8, and turns it back at once.
  wanted.inputs = {{1050, ScriptedInput::DoubleClickAt(kBackground)},
                 {2000, ScriptedInput::DoubleClickAt(kBackground)}};
  ShowRun run = RunShow(content.Path(), wanted);
  EXPECT_EQ(LitPoints(run.shots.at(1150)), std::vector<int>{7});
  EXPECT_TRUE(LitPoints(run.shots.at(1250)).empty());
  EXPECT_EQ(FindPixels(run.shots.at(1250), kNormalMark).size(), 30u);
  EXPECT_TRUE(LitPoints(run.shots.at(1900)).empty());
  EXPECT_EQ(LitPoints(run.shots.at(2050)), std::vector<int>{2});
  EXPECT_EQ(LitPoints(run.shots.at(2250)), std::vector<int>{3});
}

TEST(HighlightTest, AResumeBeforeTheWorkerSawItsStopLeavesOneWorkerAndOneLitRose) {
  ContentFolder content = ContentFolder::Standard(0, 0, 200);
  // Both double-clicks fall in the wait in which point 7 is lit (1000..1200): the running worker
  // never sees the stop; the resume ends it and starts the one worker that runs from then on.
  RunSpec wanted = HighlightSpec({1150, 1350, 1550}, 1600);
  wanted.inputs = {{1050, ScriptedInput::DoubleClickAt(kBackground)},
                 {1100, ScriptedInput::DoubleClickAt(kBackground)}};
  ShowRun run = RunShow(content.Path(), wanted);
  EXPECT_EQ(LitPoints(run.shots.at(1150)), std::vector<int>{2});
  EXPECT_EQ(LitPoints(run.shots.at(1350)), std::vector<int>{3});
  EXPECT_EQ(LitPoints(run.shots.at(1550)), std::vector<int>{4});
}

TEST(HighlightTest, DoubleClicksDuringTheSequenceDecideWhetherItRunsAtTheEnd) {
  const Timeline times = TimelineFor(0, 768, 10, 300);
  for (int doubleClicks : {1, 2, 3}) {
    SCOPED_TRACE(doubleClicks);
    ContentFolder content = ContentFolder::Standard(10, 300, 200);
    RunSpec wanted = HighlightSpec({times.heartDone + 100}, times.heartDone + 200);
    for (int i = 0; i < doubleClicks; ++i) {
      // Some while the subtitle rises, some while the heart is drawn.
      wanted.inputs.push_back({1000 + 4000 * i, ScriptedInput::DoubleClickAt(kBackground)});
    }
    ShowRun run = RunShow(content.Path(), wanted);
    const std::vector<int> expected =
        doubleClicks % 2 == 0 ? std::vector<int>{2} : std::vector<int>{};
    EXPECT_EQ(LitPoints(run.shots.at(times.heartDone + 100)), expected);
  }
}

TEST(HighlightTest, ZeroAndNegativeDelaysStepWithoutWaitingAndTheShowStillEnds) {
  for (int flicker : {0, -1}) {
    SCOPED_TRACE(flicker);
    ContentFolder content = ContentFolder::Standard(0, 0, flicker);
    RunSpec wanted = HighlightSpec({500}, 5000);
    wanted.inputs = {{1000, ScriptedInput::KeyPress(Key::Escape)}};
    ShowRun run = RunShow(content.Path(), wanted);
    EXPECT_EQ(run.result, 0);
    // Each step takes the clock's shortest sleep, a millisecond: by 500 the highlight has gone
    // round many times, and exactly one rose is lit whenever the worker waits.
    EXPECT_EQ(LitPoints(run.shots.at(500)).size(), 1u);
  }
}

TEST(HighlightTest, EscWhileRunningStopsTheWorkerWithoutResettingAnything) {
  ContentFolder content = ContentFolder::Standard(0, 0, 200);
  RunSpec wanted = HighlightSpec({}, 5000);
  wanted.inputs = {{1050, ScriptedInput::KeyPress(Key::Escape)}};
  ShowRun run = RunShow(content.Path(), wanted);
  EXPECT_EQ(run.result, 0);
  const auto exits = run.Events(Kind::ProgramExited);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].at, 1050);
  // The main window, created first, gets nothing presented after the Esc: the lit rose is not
  // turned back.
  const rh::backend::NativeId main = run.Records().front().window;
  for (const auto& r : run.Records()) {
    if (r.kind == RecordKind::Presented && r.window == main) {
      EXPECT_LE(r.time, 1000);
    }
  }
}

}  // namespace
}  // namespace roseheart::test
