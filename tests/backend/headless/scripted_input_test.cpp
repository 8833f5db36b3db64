/*
 * Checks how scripted input meets the virtual clock. Events come at their scheduled times in time
 * order, Wake cuts a wait short, and a time limit halts a wait that would pass it. A click over no
 * window produces no event. WaitInput is called with the clock's mutex held, as EventsUntil does.
 */
#include <gtest/gtest.h>

#include "tests/backend/headless/headless_fixture.h"

namespace rh::backend {
namespace {

using ScriptedInputTest = HeadlessFixture;

TEST_F(ScriptedInputTest, InputArrivesAtItsExactVirtualTimeAndNotBefore) {
  const NativeId window = SolidWindow({0, 0, 8, 4}, 'r');
  backend.Schedule(2500, ScriptedInput::KeyPress(Key::Enter));
  // Scheduled out of order; delivery follows time, not call order.
  backend.Schedule(1000, ScriptedInput::ClickAt({3, 2}));
  // Nothing is due by 999, and the wait leaves the clock at its deadline.
  EXPECT_TRUE(EventsUntil(999).empty());
  EXPECT_EQ(backend.GetClock().Now(), 999);

  const auto events = EventsUntil(sys::kForever - 1);
  ASSERT_EQ(events.size(), 4u);
  // A click gives a move, a press and a release, all at its own time.
  const std::vector<std::pair<sys::Millis, InputKind>> expected = {
      {1000, InputKind::PointerMove},
      {1000, InputKind::ButtonDown},
      {1000, InputKind::ButtonUp},
      {2500, InputKind::KeyDown},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].first, expected[i].first) << i;
    EXPECT_EQ(events[i].second.kind, expected[i].second) << i;
    EXPECT_EQ(events[i].second.window, window) << i;
  }
  EXPECT_EQ(events[3].second.key, Key::Enter);
}

TEST_F(ScriptedInputTest, WakeEndsAWaitForInputAtOnce) {
  std::unique_lock lock(backend.GetClock().Mutex());
  // A Wake before the wait makes the wait return at once, with no event and no time passing.
  backend.Wake();
  EXPECT_EQ(backend.WaitInput(lock, 5000), std::nullopt);
  EXPECT_EQ(backend.GetClock().Now(), 0);
  // The wake is used up: the next wait lasts until its deadline.
  EXPECT_EQ(backend.WaitInput(lock, 5000), std::nullopt);
  EXPECT_EQ(backend.GetClock().Now(), 5000);
}

TEST_F(ScriptedInputTest, AWaitForInputBeyondTheTimeLimitHaltsTheRun) {
  SolidWindow({0, 0, 8, 4}, 'r');
  backend.SetTimeLimit(1000);
  backend.Schedule(2000, ScriptedInput::ClickAt({1, 1}));
  std::unique_lock lock(backend.GetClock().Mutex());
  // The limit of 1000 comes before the click at 2000, so the wait throws ClockHalted and the clock
  // stops at the limit.
  EXPECT_THROW(backend.WaitInput(lock, sys::kForever), sys::ClockHalted);
  EXPECT_EQ(backend.GetClock().Now(), 1000);
}

TEST_F(ScriptedInputTest, InputOverTheBareDesktopGoesNowhere) {
  SolidWindow({0, 0, 2, 2}, 'r');
  backend.Schedule(10, ScriptedInput::ClickAt({5, 3}));
  backend.Schedule(20, ScriptedInput::KeyPress(Key::Escape));
  const auto events = EventsUntil(100);
  // The click misses the 2x2 window and yields nothing, yet the pointer still moves; only the key
  // arrives.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].second.kind, InputKind::KeyDown);
  EXPECT_EQ(backend.PointerPosition(), (gfx::Point{5, 3}));
}

}  // namespace
}  // namespace rh::backend
