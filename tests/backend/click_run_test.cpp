/*
 * Tests the counter that numbers presses in a run. A press continues the run only if it has the
 * same window and button and comes no earlier than the previous press and at most 500 ms after it.
 * It must also land under 5 px away from it on each axis; otherwise the count restarts at 1.
 * Release reports the current count for the matching window and button and 1 for anything else,
 * and Forget restarts one window's run.
 */
#include "platform/backend/click_run.h"

#include <gtest/gtest.h>

namespace rh::backend {
namespace {

constexpr NativeId kWindow = 7;
constexpr NativeId kOtherWindow = 8;

// A second press after a first one by the left button on kWindow at time 1000 and (100, 100).
struct SecondPress {
  const char* what;
  NativeId window;
  MouseButton button;
  sys::Millis time;
  gfx::Point screen;
  int clicks;
};

TEST(ClickRunTest, ASecondPressContinuesTheRunOnlyWithinTimeAndDistance) {
  const SecondPress cases[] = {
      {"at once, in place", kWindow, MouseButton::Left, 1000, {100, 100}, 2},
      {"500 ms later", kWindow, MouseButton::Left, 1500, {100, 100}, 2},
      {"501 ms later", kWindow, MouseButton::Left, 1501, {100, 100}, 1},
      {"earlier than the first", kWindow, MouseButton::Left, 999, {100, 100}, 1},
      {"4 px away on both axes", kWindow, MouseButton::Left, 1200, {96, 104}, 2},
      {"5 px right", kWindow, MouseButton::Left, 1200, {105, 100}, 1},
      {"5 px up", kWindow, MouseButton::Left, 1200, {100, 95}, 1},
      {"another button", kWindow, MouseButton::Right, 1200, {100, 100}, 1},
      {"another window", kOtherWindow, MouseButton::Left, 1200, {100, 100}, 1},
  };
  for (const SecondPress& second : cases) {
    SCOPED_TRACE(second.what);
    ClickRun run;
    // Each case starts from a fresh run whose first press counts 1.
    ASSERT_EQ(run.Press(kWindow, MouseButton::Left, 1000, {100, 100}), 1);
    EXPECT_EQ(run.Press(second.window, second.button, second.time, second.screen), second.clicks);
    EXPECT_EQ(run.Release(second.window, second.button), second.clicks);
  }
}

TEST(ClickRunTest, EachPressIsMeasuredFromThePreviousOneAndAForgottenWindowStartsAgain) {
  ClickRun run;
  // Four presses 400 ms and 3 px apart make one run, though the last is 1.2 s and 9 px from the
  // first.
  for (int i = 0; i < 4; ++i) {
    // Presses at 0, 400, 800 and 1200 ms and x 0, 3, 6 and 9 count 1 through 4.
    EXPECT_EQ(run.Press(kWindow, MouseButton::Left, 400 * i, {3 * i, 0}), i + 1);
  }
  EXPECT_EQ(run.Release(kOtherWindow, MouseButton::Left), 1);
  EXPECT_EQ(run.Release(kWindow, MouseButton::Middle), 1);
  // Forgetting another window leaves kWindow's run of 4 intact.
  run.Forget(kOtherWindow);
  EXPECT_EQ(run.Release(kWindow, MouseButton::Left), 4);
  run.Forget(kWindow);
  EXPECT_EQ(run.Release(kWindow, MouseButton::Left), 1);
  // This press is only 100 ms and 0 px from the last one, yet it counts 1 because kWindow was
  // forgotten.
  EXPECT_EQ(run.Press(kWindow, MouseButton::Left, 1300, {9, 0}), 1);
}

}  // namespace
}  // namespace rh::backend
