/*
 * Tests how the SDL backend's WaitInput reports real input and wakes up, with xdotool and a test X
 * connection driving the fixture's Xvfb server. Most tests show windows, pump briefly so the
 * startup events pass, then act and pump again, and check the collected events by kind. The wake
 * tests hold the clock's mutex around WaitInput and Wake, the same lock Pump takes.
 */
#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "sdl_fixture.h"

namespace rh::backend {
namespace {

constexpr gfx::Pixel kGrey = 0xFF808080;

TEST_F(SdlBackendTest, WaitInputReturnsNothingAtTheDeadline) {
  sys::Clock& clock = backend_->GetClock();
  std::unique_lock lock(clock.Mutex());
  sys::Millis deadline = clock.Now() + 80;
  EXPECT_FALSE(backend_->WaitInput(lock, deadline));
  // The wait returns only once the clock has reached the deadline, and the lock is held again when
  // it returns.
  EXPECT_GE(clock.Now(), deadline);
  EXPECT_TRUE(lock.owns_lock());
}

TEST_F(SdlBackendTest, WakeFromAnotherThreadEndsTheWait) {
  ShowFilled("window", {0, 0, 50, 50}, kGrey);
  // Drains the new window's own startup events, which would otherwise make the WaitInput below
  // return an event.
  Pump(50);
  sys::Clock& clock = backend_->GetClock();
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The waker takes the same mutex, so it can only call Wake while WaitInput has released the
    // lock to wait.
    std::lock_guard lock(clock.Mutex());
    backend_->Wake();
  });
  std::unique_lock lock(clock.Mutex());
  sys::Millis start = clock.Now();
  EXPECT_FALSE(backend_->WaitInput(lock, start + 20000));
  // The deadline is 20000 ms and the bound is 10000 ms, so passing shows that the wake ended the
  // wait, not the deadline.
  EXPECT_LT(clock.Now() - start, 10000);
  lock.unlock();
  waker.join();
}

TEST_F(SdlBackendTest, WakeBeforeTheWaitIsKeptForItAndUsedOnce) {
  sys::Clock& clock = backend_->GetClock();
  std::unique_lock lock(clock.Mutex());
  // Both wakes come before the wait, but only one is kept: the second WaitInput below runs until
  // its deadline.
  backend_->Wake();
  backend_->Wake();
  sys::Millis start = clock.Now();
  EXPECT_FALSE(backend_->WaitInput(lock, start + 20000));
  EXPECT_LT(clock.Now() - start, 10000);
  sys::Millis deadline = clock.Now() + 50;
  EXPECT_FALSE(backend_->WaitInput(lock, deadline));
  EXPECT_GE(clock.Now(), deadline);
}

TEST_F(SdlBackendTest, PressCarriesWindowScreenPositionButtonAndClickCount) {
  NativeId id = ShowFilled("window", {50, 60, 200, 100}, kGrey);
  Pump(100);
  // With the window at (50, 60), the screen point (70, 90) is (20, 30) inside it and (200, 100) is
  // (150, 40). The second left click, 50 ms after the first, counts as click 2.
  XDoTool("mousemove 70 90 click 1 sleep 0.05 click 1 mousemove 200 100 click 3");
  std::vector<InputEvent> downs = OfKind(Pump(200), InputKind::ButtonDown);
  ASSERT_EQ(downs.size(), 3u);
  for (const InputEvent& e : downs) EXPECT_EQ(e.window, id);
  EXPECT_EQ(downs[0].position, (gfx::Point{20, 30}));
  EXPECT_EQ(downs[0].screenPosition, (gfx::Point{70, 90}));
  EXPECT_EQ(downs[0].button, MouseButton::Left);
  EXPECT_EQ(downs[0].clicks, 1);
  EXPECT_EQ(downs[1].clicks, 2);
  EXPECT_EQ(downs[2].button, MouseButton::Right);
  EXPECT_EQ(downs[2].position, (gfx::Point{150, 40}));
  EXPECT_EQ(backend_->PointerPosition(), (gfx::Point{200, 100}));
}

TEST_F(SdlBackendTest, PointerStaysWithTheWindowWhereTheButtonWentDown) {
  NativeId left = ShowFilled("left", {0, 0, 100, 100}, kGrey);
  ShowFilled("right", {200, 0, 100, 100}, kGrey);
  Pump(100);
  XDoTool("mousemove 50 50 mousedown 1 mousemove 250 50 mouseup 1");
  std::vector<InputEvent> events = Pump(200);
  std::vector<InputEvent> ups = OfKind(events, InputKind::ButtonUp);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].window, left);
  // The left window sits at the origin, so its position for (250, 50) matches the screen point,
  // even though that point is outside the window.
  EXPECT_EQ(ups[0].position, (gfx::Point{250, 50}));
  EXPECT_EQ(ups[0].screenPosition, (gfx::Point{250, 50}));
  // Every move while the button is down belongs to the window where it went down; after the
  // release the pointer is over the other window again.
  bool held = false;
  int heldMoves = 0;
  for (const InputEvent& e : events) {
    if (e.kind == InputKind::ButtonDown) held = true;
    if (e.kind == InputKind::ButtonUp) held = false;
    if (held && e.kind == InputKind::PointerMove) {
      ++heldMoves;
      EXPECT_EQ(e.window, left);
    }
  }
  // Requires at least one held move, so the checks in the loop cannot pass with nothing to check.
  EXPECT_GT(heldMoves, 0);
}

TEST_F(SdlBackendTest, KeysArriveWithTheirModifiers) {
  NativeId id = ShowFilled("window", {0, 0, 100, 100}, kGrey);
  Pump(100);
  XDoTool("key Escape ctrl+Tab Return KP_Enter space shift+a");
  std::vector<std::pair<Key, unsigned>> keys;
  for (const InputEvent& e : OfKind(Pump(200), InputKind::KeyDown)) {
    EXPECT_EQ(e.window, id);
    // The modifier keys themselves come as Other, with their own modifier set or not.
    if (e.key != Key::Other || (e.modifiers & kModShift) != 0) keys.push_back({e.key, e.modifiers});
  }
  // Both Return and KP_Enter come out as Key::Enter.
  std::vector<std::pair<Key, unsigned>> expected{
      {Key::Escape, 0}, {Key::Tab, kModCtrl},    {Key::Enter, 0},        {Key::Enter, 0},
      {Key::Space, 0},  {Key::Other, kModShift}, {Key::Other, kModShift}};
  EXPECT_EQ(keys, expected);
}

TEST_F(SdlBackendTest, WindowManagerCloseBecomesACloseRequest) {
  NativeId id = ShowFilled("closing", {0, 0, 100, 100}, kGrey);
  Pump(50);
  // No window manager runs, so the test sends WM_DELETE_WINDOW itself to the window it finds by
  // its WM_NAME title.
  screen_->SendDeleteRequest(screen_->FindWindow("closing"));
  std::vector<InputEvent> closes = OfKind(Pump(200), InputKind::CloseRequest);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].window, id);
}

TEST_F(SdlBackendTest, EventsOfADestroyedWindowAreDropped) {
  NativeId id = ShowFilled("gone", {0, 0, 100, 100}, kGrey);
  Pump(50);
  XDoTool("mousemove 10 10 click 1");
  // The click is queued while the window still exists; Pump then checks that none of its events
  // carry the destroyed id.
  backend_->DestroyWindow(id);
  for (const InputEvent& e : Pump(200)) EXPECT_NE(e.window, id);
}

}  // namespace
}  // namespace rh::backend
