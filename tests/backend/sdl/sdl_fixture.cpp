/*
 * Runs the SDL backend tests against one Xvfb server that the whole suite shares, while each test
 * gets a fresh backend and its own X11Screen connection. The screen's settle callback calls the
 * backend's Sync, so each look at the screen comes after the backend's requests. ShowFrame and
 * ShowFilled make, paint and show a window. Pump then drains WaitInput until a deadline and
 * repaints exposed windows, and OfKind filters the events it collected.
 */
#include "sdl_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "tests/support/present_frame.h"

namespace rh::backend {

void SdlBackendTest::SetUpTestSuite() {
  // `command -v` exits with 0 only when Xvfb is on PATH; when it is missing, SetUp skips each test
  // instead of failing it.
  xvfbInstalled_ = std::system("command -v Xvfb >/dev/null 2>&1") == 0;
  if (xvfbInstalled_) xvfb_ = XvfbDisplay::Start(kScreen.width, kScreen.height);
}

void SdlBackendTest::SetUp() {
  if (!xvfbInstalled_) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(xvfb_) << "Xvfb did not start";
  // Must be set before Create and X11Screen::Open, because both reach the server named by DISPLAY,
  // and X11Screen::Open passes nullptr to XOpenDisplay.
  setenv("DISPLAY", xvfb_->Name().c_str(), 1);
  backend_ = SdlBackend::Create();
  ASSERT_TRUE(backend_);
  // The settle callback uses backend_, so the screen must not outlive the backend it was opened
  // for.
  screen_ = X11Screen::Open([this] { backend_->Sync(); });
  ASSERT_TRUE(screen_);
}

NativeId SdlBackendTest::ShowFrame(const std::string& title, gfx::Rect rect,
                                   const gfx::Bitmap& frame, WindowSpec wanted) {
  wanted.rect = rect;
  wanted.titleUtf8 = title;
  NativeId id = backend_->CreateWindow(wanted);
  EXPECT_NE(id, 0u);
  gfx::Rect whole = frame.Bounds();
  // The whole bitmap goes as the single damaged rectangle, and it is presented before the window
  // is shown.
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  backend_->ShowWindow(id, true);
  return id;
}

NativeId SdlBackendTest::ShowFilled(const std::string& title, gfx::Rect rect, gfx::Pixel color,
                                    WindowSpec wanted) {
  return ShowFrame(title, rect, Filled(rect.GetSize(), color), wanted);
}

std::vector<InputEvent> SdlBackendTest::Pump(int ms,
                                             const std::map<NativeId, const gfx::Bitmap*>& frames) {
  std::vector<InputEvent> events;
  sys::Clock& clock = backend_->GetClock();
  // WaitInput takes this lock, so it is held for the whole loop; with Now() at 1000 and ms 200,
  // the loop runs until the clock reaches 1200.
  std::unique_lock lock(clock.Mutex());
  sys::Millis deadline = clock.Now() + ms;
  while (clock.Now() < deadline) {
    std::optional<InputEvent> event = backend_->WaitInput(lock, deadline);
    // An empty result is a timeout or a wake, so the loop goes back to the clock check instead of
    // stopping.
    if (!event) continue;
    events.push_back(*event);
    auto frame = frames.find(event->window);
    // Only exposures of windows listed in `frames` are repainted, and only in the exposed area;
    // any other event is just recorded.
    if (event->kind == InputKind::Expose && frame != frames.end()) {
      test::PresentFrame(*backend_, event->window, *frame->second, {&event->area, 1});
    }
  }
  return events;
}

void SdlBackendTest::XDoTool(const std::string& arguments) {
  // A nonzero exit fails the test, but ASSERT_EQ only returns from this helper, so the calling
  // test runs on.
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
}

gfx::Bitmap Filled(gfx::Size size, gfx::Pixel color) {
  return *gfx::Bitmap::Create(size.width, size.height, color);
}

std::vector<InputEvent> OfKind(const std::vector<InputEvent>& events, InputKind kind) {
  std::vector<InputEvent> out;
  // copy_if keeps the events in their original order.
  std::copy_if(events.begin(), events.end(), std::back_inserter(out),
               [kind](const InputEvent& e) { return e.kind == kind; });
  return out;
}

}  // namespace rh::backend
