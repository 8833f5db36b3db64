// Start-up, and the three ways the show ends.
#include <gtest/gtest.h>

#include "app/program_main.h"
#include "content/show_literals.h"
#include "platform/gui/runtime.h"
#include "state/runtime_error.h"
#include "state/show_state.h"
#include "tests/show/show_fixture.h"
#include "tests/support/test_colors.h"
#include "windows/main_window.h"

namespace roseheart::test {
namespace {

using rh::backend::Key;
using rh::backend::ScriptedInput;
using Kind = rh::test::ObservedEvent::Kind;

using rh::test::kLightGrey;

// A folder with no files at all must still give a running show that ends normally on Esc.
TEST(LifecycleTest, EmptyContentShowsGreyPlaysNothingAndEscEndsWithStatusZero) {
  rh::test::TempFolder empty;
  const Timeline times = TimelineFor(0, 768, 10, 300);
  RunSpec wanted;
  wanted.shotsAt = {100, times.heartDone + 100};
  wanted.inputs = {{times.heartDone + 500, ScriptedInput::KeyPress(Key::Escape)}};
  ShowRun run = RunShow(empty.Path(), wanted);

  EXPECT_EQ(run.result, 0);
  const gfx::Bitmap& early = run.shots.at(100);
  // The centre and both far corners are sampled, so the grey must cover the whole 1024 x 768
  // screen.
  EXPECT_TRUE(gfx::SameColor(early.At(512, 384), kLightGrey));
  EXPECT_TRUE(gfx::SameColor(early.At(0, 0), kLightGrey));
  EXPECT_TRUE(gfx::SameColor(early.At(1023, 767), kLightGrey));
  // Without rose pictures the roses are black squares.
  const gfx::Point rose16 = HeartPoint(16, wanted.screen);
  // The point is 50 pixels into the rose's square, away from its edges.
  EXPECT_TRUE(gfx::SameColor(run.shots.at(times.heartDone + 100).At(rose16.x + 50, rose16.y + 50),
                             gfx::MakePixel(0, 0, 0)));
  EXPECT_TRUE(run.Events(Kind::RuntimeError).empty());
  const auto music = run.Events(Kind::MusicPlayed);
  ASSERT_EQ(music.size(), 1u);
  // The music request is still made for the absent file, and carries -1 as its number.
  EXPECT_EQ(music[0].number, -1);
  // The show's "\Default\Music_BG.mp3", read from the folder that stands for Default.
  EXPECT_EQ(music[0].name, empty.Path() + "/Music_BG.mp3");
  const auto exits = run.Events(Kind::ProgramExited);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].at, times.heartDone + 500);
  EXPECT_TRUE(exits[0].exitRoutinesRan);
}

// The first two Esc presses fall before the heart is done and must be ignored; only the third ends
// the show.
TEST(LifecycleTest, EscDoesNothingUntilTheSequenceHasFinishedAndThenFreesTheStateOnce) {
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  content.Messages("one|1\r\ntwo|2\r\n");
  const Timeline times = TimelineFor(0, 768, 10, 300);
  RunSpec wanted;
  wanted.inputs = {{1000, ScriptedInput::KeyPress(Key::Escape)},
                   {times.heartStart + 100, ScriptedInput::KeyPress(Key::Escape)},
                   {times.heartDone + 100, ScriptedInput::KeyPress(Key::Escape)}};
  ShowRun run = RunShow(content.Path(), wanted);
  EXPECT_EQ(run.result, 0);
  const auto exits = run.Events(Kind::ProgramExited);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].at, times.heartDone + 100);
  EXPECT_TRUE(exits[0].exitRoutinesRan);
  // Both lists are expected to be empty after exit, so the exit routine cleared what the content
  // filled in.
  EXPECT_TRUE(TheShowState().messageLines.empty());
  EXPECT_TRUE(TheShowState().roseList.empty());
}

TEST(LifecycleTest, EscDuringTheLastWaitClosesTheWindowAsSoonAsTheSequenceReturns) {
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  const Timeline times = TimelineFor(0, 768, 10, 300);
  RunSpec wanted;
  wanted.inputs = {{times.heartDone - 100, ScriptedInput::KeyPress(Key::Escape)}};
  ShowRun run = RunShow(content.Path(), wanted);
  EXPECT_EQ(run.result, 0);
  const auto exits = run.Events(Kind::ProgramExited);
  ASSERT_EQ(exits.size(), 1u);
  // The exit is recorded when the sequence returns at heartDone, not when Esc was pressed 100 ms
  // earlier.
  EXPECT_EQ(exits[0].at, times.heartDone);
}

// Opens the background's menu at `at` and picks its one item 400 ms later: by then even a
// click that came during one of the heart's 300 ms waits has been handled.
constexpr Millis kMenuToItem = 400;
void ChooseExitFromMenu(RunSpec& wanted, Millis at, gfx::Point where) {
  wanted.inputs.push_back({at, ScriptedInput::RightClickAt(where)});
  // The menu opens with its top-left corner at pointer + 3; its one item lies just below.
  wanted.inputs.push_back({at + kMenuToItem, ScriptedInput::ClickAt({where.x + 12, where.y + 12})});
}

TEST(LifecycleTest, MenuItemEndsTheShowAtOnceInEveryPhase) {
  ContentFolder content = ContentFolder::Standard(10, 300, 200);
  const Timeline times = TimelineFor(0, 768, 10, 300);
  struct Case {
    const char* phase;
    Millis at;
    std::vector<Millis> doubleClicks;  // to pause the highlight first
  };
  // One case for each phase; in the paused one, a double-click 1500 ms before the menu opens stops
  // the highlight first.
  const Case cases[] = {
      {"while the subtitle rises", 1000, {}},
      {"while the heart is drawn", times.heartStart + 500, {}},
      {"while the highlight runs", times.heartDone + 1000, {}},
      {"while the highlight is paused", times.heartDone + 2000, {times.heartDone + 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    RunSpec wanted;
    for (Millis t : c.doubleClicks) {
      wanted.inputs.push_back({t, ScriptedInput::DoubleClickAt({5, 5})});
    }
    // The point (5, 600) gives the menu position (8, 603) checked below, by the offset of 3.
    ChooseExitFromMenu(wanted, c.at, {5, 600});
    ShowRun run = RunShow(content.Path(), wanted);
    EXPECT_EQ(run.result, 0);
    const auto menus = run.Events(Kind::PopupMenuOpened);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].position, (gfx::Point{8, 603}));
    EXPECT_EQ(menus[0].captions, std::vector<std::string>{kExitItemCaption});
    const auto exits = run.Events(Kind::ProgramExited);
    ASSERT_EQ(exits.size(), 1u);
    // In every phase the show ends at the moment of the item click, without waiting for a pending
    // step.
    EXPECT_EQ(exits[0].at, c.at + kMenuToItem);
    EXPECT_TRUE(exits[0].exitRoutinesRan);
    EXPECT_TRUE(TheShowState().roseList.empty());
    EXPECT_TRUE(run.Events(Kind::RuntimeError).empty());
  }
}

// A program like the show's own that breaks an invariant once the show is up.
int ProgramThatFails() {
  // The state is created and its exit routine registered before the error is reported, so the test
  // can see afterwards that the routine was skipped.
  rh::gui::Initialise();
  InitShowState();
  rh::gui::RegisterExitRoutine(FreeShowState);
  rh::gui::LoadWindow(MainWindow());
  ReportRuntimeError(kErrorIndexBeyondLength.code, kErrorIndexBeyondLength.message);
}

TEST(LifecycleTest, RuntimeErrorShowsOneBoxAndEndsWith255WithoutTheExitRoutine) {
  ContentFolder content = ContentFolder::Standard(0, 0, 200);
  content.Messages("kept|until the end\r\n");
  HeadlessShowOptions options;
  options.contentFolder = content.Path();
  options.screen = {1024, 768};
  // Enter at 500 ms closes the error box, and the program exits at that moment.
  options.inputs = {{500, ScriptedInput::KeyPress(Key::Enter)}};
  ShowObserver observer;
  options.observer = &observer;
  // Runs ProgramThatFails under the headless runtime in place of the show's own program; its
  // events are read straight from the observer.
  const int result = RunProgramHeadless(options, ProgramThatFails);
  // A runtime error ends with status 255 rather than the 0 that Esc or the menu give.
  EXPECT_EQ(result, 255);
  const auto errors = observer.Of(Kind::RuntimeError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].number, 1);
  EXPECT_EQ(errors[0].name, kErrorIndexBeyondLength.message);
  EXPECT_EQ(observer.Of(Kind::MessageBoxShown).size(), 1u);
  const auto exits = observer.Of(Kind::ProgramExited);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].at, 500);
  EXPECT_FALSE(exits[0].exitRoutinesRan);
  // FreeShowState did not run: what the content gave is still held.
  EXPECT_EQ(TheShowState().messageLines.size(), 1u);
}

}  // namespace
}  // namespace roseheart::test
