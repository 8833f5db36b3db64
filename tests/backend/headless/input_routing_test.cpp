/*
 * Checks where the headless backend sends scripted input. The pointer passes through colour-keyed
 * pixels, and a held button keeps pointer events with the window where it went down. Presses close
 * in time and place, on one window and with one button, form a numbered run. Keys go to the
 * focused window or to an open popup menu. Input is queued with Schedule and drained with the
 * fixture's EventsUntil, and Summary reduces events to the fields these tests compare.
 */
#include <gtest/gtest.h>

#include "tests/backend/headless/headless_fixture.h"

namespace rh::backend {
namespace {

using InputRoutingTest = HeadlessFixture;

// The parts of an InputEvent these tests compare; the defaulted == lets EXPECT_EQ compare whole
// vectors of them.
struct Routed {
  InputKind kind;
  NativeId window;
  gfx::Point position;
  int clicks;
  friend bool operator==(const Routed&, const Routed&) = default;
};

// Drops each event's time and keeps kind, window, window-local position and click count.
std::vector<Routed> Summary(const std::vector<std::pair<sys::Millis, InputEvent>>& events) {
  std::vector<Routed> summary;
  for (const auto& [time, e] : events) summary.push_back({e.kind, e.window, e.position, e.clicks});
  return summary;
}

// googletest finds this through argument lookup and uses it to print a Routed in failure messages.
void PrintTo(const Routed& r, std::ostream* os) {
  *os << "{kind " << static_cast<int>(r.kind) << ", window " << r.window << ", (" << r.position.x
      << "," << r.position.y << "), clicks " << r.clicks << "}";
}

// A background under an on-top window whose left half is keyed out.
class KeyedOverlayTest : public InputRoutingTest {
 protected:
  KeyedOverlayTest() {
    WindowSpec onTop;
    onTop.alwaysOnTop = true;
    background = SolidWindow({0, 0, 8, 4}, 'r');
    // The overlay covers columns 2 to 5 of rows 0 and 1. With the key set, (2,0), (3,0), (2,1) and
    // (5,1) are holes.
    overlay = ShownWindow({2, 0, 4, 2}, {"mmbb", "mbbm"}, onTop);
    backend.SetColorKey(overlay, kKey);
  }
  NativeId background = 0;
  NativeId overlay = 0;
};

TEST_F(KeyedOverlayTest, ThePointerGoesThroughKeyedPixelsToTheWindowBehind) {
  // Holes go to the background and blue pixels to the overlay; (6,0) lies outside the overlay.
  const struct {
    gfx::Point at;
    bool overlayGetsIt;
  } cases[] = {
      {{2, 0}, false}, {{3, 0}, false}, {{4, 0}, true},
      {{3, 1}, true},  {{5, 1}, false}, {{6, 0}, false},
  };
  sys::Millis t = 0;
  for (const auto& c : cases) {
    // Each click comes a second after the last, so EventsUntil(t) drains only that click's events.
    backend.Schedule(t += 1000, ScriptedInput::ClickAt(c.at));
    const NativeId expected = c.overlayGetsIt ? overlay : background;
    EXPECT_EQ(backend.WindowAt(c.at), expected) << c.at.x << "," << c.at.y;
    const auto events = EventsUntil(t);
    ASSERT_FALSE(events.empty());
    for (const auto& [time, e] : events) {
      EXPECT_EQ(e.window, expected) << c.at.x << "," << c.at.y;
      // screenPosition is the screen point, whichever window gets the event.
      EXPECT_EQ(e.screenPosition, c.at);
    }
  }
  // Without the key the overlay takes the pointer everywhere it covers.
  backend.SetColorKey(overlay, std::nullopt);
  EXPECT_EQ(backend.WindowAt({2, 0}), overlay);
}

TEST_F(KeyedOverlayTest, AHeldButtonKeepsThePointerWithTheWindowWhereItWentDown) {
  backend.Schedule(10, ScriptedInput::PressAt({4, 0}));
  backend.Schedule(20, ScriptedInput::MoveTo({7, 3}));
  backend.Schedule(30, ScriptedInput::ReleaseAt({1, 3}));
  backend.Schedule(40, ScriptedInput::MoveTo({1, 2}));
  // The press at (4,0) hits the overlay at local (2,0). Until the release, the overlay keeps the
  // pointer even at (7,3) and (1,3), which lie outside it, at local (5,3) and (-1,3). Only the
  // move after the release goes to the background. PressAt first moves the pointer to its point.
  EXPECT_EQ(Summary(EventsUntil(100)), (std::vector<Routed>{
                                           {InputKind::PointerMove, overlay, {2, 0}, 1},
                                           {InputKind::ButtonDown, overlay, {2, 0}, 1},
                                           {InputKind::PointerMove, overlay, {5, 3}, 1},
                                           {InputKind::PointerMove, overlay, {-1, 3}, 1},
                                           {InputKind::ButtonUp, overlay, {-1, 3}, 1},
                                           {InputKind::PointerMove, background, {1, 2}, 1},
                                       }));
  // The pointer ends at the last scripted point, in screen coordinates.
  EXPECT_EQ(backend.PointerPosition(), (gfx::Point{1, 2}));
}

TEST_F(InputRoutingTest, QuickPressesCloseTogetherOnOneWindowCountAsARun) {
  const NativeId left = SolidWindow({0, 0, 4, 4}, 'r');
  const NativeId right = SolidWindow({4, 0, 4, 4}, 'g');
  // The double click gives two presses at 1000, counted 1 and 2.
  backend.Schedule(1000, ScriptedInput::DoubleClickAt({0, 0}));
  backend.Schedule(1500, ScriptedInput::ClickAt({0, 0}));  // 500 ms on: the third click
  backend.Schedule(2001, ScriptedInput::ClickAt({0, 0}));  // 501 ms on: a new run
  backend.Schedule(2100, ScriptedInput::ClickAt({3, 3}));  // 3 px off on both axes: continues
  // A press and release at the same time on the right window form a run of their own and break the
  // left window's run.
  backend.Schedule(2200, ScriptedInput::PressAt({4, 3}));  // on the other window
  backend.Schedule(2200, ScriptedInput::ReleaseAt({4, 3}));
  backend.Schedule(2300, ScriptedInput::ClickAt({0, 3}));       // back again: a new run
  backend.Schedule(2400, ScriptedInput::ClickAt({0, 0}));       // continues
  backend.Schedule(2500, ScriptedInput::RightClickAt({0, 0}));  // another button: a new run
  backend.Schedule(3000, ScriptedInput::ClickAt({0, 0}));       // and back to the left button
  backend.Schedule(3100, ScriptedInput::ClickAt({3, 2}));
  backend.Schedule(3200, ScriptedInput::ClickAt({2, 2}));
  std::vector<std::pair<NativeId, int>> presses;
  std::vector<int> releaseClicks;
  // Only presses and releases are kept; pointer moves are ignored.
  for (const auto& [time, e] : EventsUntil(4000)) {
    if (e.kind == InputKind::ButtonDown) presses.emplace_back(e.window, e.clicks);
    if (e.kind == InputKind::ButtonUp) releaseClicks.push_back(e.clicks);
  }
  // Traced: 1000 gives 1 and 2, and 1500 gives 3. 2001 restarts at 1 and 2100 gives 2. The right
  // window gives 1. 2300 restarts at 1 and 2400 gives 2. The right click restarts at 1, and the
  // left click at 3000 restarts at 1 again. 3100 and 3200 give 2 and 3.
  EXPECT_EQ(presses, (std::vector<std::pair<NativeId, int>>{{left, 1},
                                                            {left, 2},
                                                            {left, 3},
                                                            {left, 1},
                                                            {left, 2},
                                                            {right, 1},
                                                            {left, 1},
                                                            {left, 2},
                                                            {left, 1},
                                                            {left, 1},
                                                            {left, 2},
                                                            {left, 3}}));
  // Each release carries the same count as its press.
  EXPECT_EQ(releaseClicks, (std::vector<int>{1, 2, 3, 1, 2, 1, 1, 2, 1, 1, 2, 3}));
}

TEST_F(InputRoutingTest, PressesFiveOrMorePixelsApartStartANewRun) {
  SolidWindow({0, 0, 8, 4}, 'r');
  backend.Schedule(10, ScriptedInput::ClickAt({0, 0}));
  backend.Schedule(20, ScriptedInput::ClickAt({5, 0}));
  backend.Schedule(30, ScriptedInput::ClickAt({5, 3}));
  backend.Schedule(40, ScriptedInput::ClickAt({1, 3}));
  std::vector<int> clicks;
  for (const auto& [time, e] : EventsUntil(100)) {
    if (e.kind == InputKind::ButtonDown) clicks.push_back(e.clicks);
  }
  // (0,0) to (5,0) is a 5 px step and restarts at 1. The 3 px and 4 px steps after it continue to
  // 2 and 3, all within 10 ms.
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(InputRoutingTest, KeysGoToTheFocusedWindowOrAnOpenPopupMenu) {
  const NativeId first = SolidWindow({0, 0, 2, 2}, 'r');
  const NativeId second = SolidWindow({2, 0, 2, 2}, 'g');
  const auto keyTargetAt = [this](sys::Millis t) {
    backend.Schedule(t, ScriptedInput::KeyPress(Key::Escape));
    // Drains only the Escape at t; a KeyPress gives a single event.
    const auto events = EventsUntil(t);
    EXPECT_EQ(events.size(), 1u);
    // Returns 0 when nothing came, so the failure above is reported without indexing an empty
    // vector.
    return events.empty() ? NativeId{0} : events[0].second.window;
  };
  EXPECT_EQ(keyTargetAt(10), second);  // shown last
  // Raising first also moves the keys to it.
  backend.RaiseWindow(first);
  EXPECT_EQ(keyTargetAt(20), first);
  WindowSpec menuSpec;
  menuSpec.role = WindowRole::PopupMenu;
  const NativeId menu = SolidWindow({4, 0, 2, 2}, 'b', menuSpec);
  // The open menu takes the keys even though first has focus.
  EXPECT_EQ(keyTargetAt(30), menu);
  backend.DestroyWindow(menu);
  // Destroying the menu hands the keys back to first.
  EXPECT_EQ(keyTargetAt(40), first);
  backend.ShowWindow(first, false);
  // Hiding first passes the keys to second.
  EXPECT_EQ(keyTargetAt(50), second);
}

}  // namespace
}  // namespace rh::backend
