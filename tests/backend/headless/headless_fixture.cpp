/*
 * Window and input helpers for the headless tests. ShownWindow creates the window hidden, presents
 * a frame built from palette rows over its whole bounds, and only then shows it, so the first
 * composed screen already has its pixels. SolidWindow feeds ShownWindow rect.height rows of
 * rect.width copies of one letter.
 */
#include "tests/backend/headless/headless_fixture.h"

#include "tests/support/present_frame.h"

namespace rh::backend {

NativeId HeadlessFixture::ShownWindow(gfx::Rect rect, const std::vector<std::string>& rows,
                                      WindowSpec wanted) {
  wanted.rect = rect;
  const NativeId id = backend.CreateWindow(wanted);
  const gfx::Bitmap frame = test::BitmapFromRows(rows, kPalette);
  const gfx::Rect all = frame.Bounds();
  test::PresentFrame(backend, id, frame, {&all, 1});
  backend.ShowWindow(id, true);
  return id;
}

NativeId HeadlessFixture::SolidWindow(gfx::Rect rect, char colour, WindowSpec wanted) {
  return ShownWindow(rect, std::vector<std::string>(rect.height, std::string(rect.width, colour)),
                     wanted);
}

std::vector<std::pair<sys::Millis, InputEvent>> HeadlessFixture::EventsUntil(sys::Millis deadline) {
  std::vector<std::pair<sys::Millis, InputEvent>> events;
  std::unique_lock lock(backend.GetClock().Mutex());
  // WaitInput gives an empty result when no input comes by deadline, which ends the loop. The
  // clock's Now, read after each event, is that event's virtual time.
  while (auto event = backend.WaitInput(lock, deadline)) {
    events.emplace_back(backend.GetClock().Now(), *event);
  }
  return events;
}

}  // namespace rh::backend
