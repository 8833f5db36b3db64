#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless/backend_record.h"
#include "platform/backend/headless/input_router.h"
#include "platform/backend/headless/scripted_input.h"
#include "platform/backend/headless/window_stack.h"
#include "platform/sys/virtual_clock.h"

namespace rh::backend {

// A virtual screen on a virtual clock, for tests and previews. It plays the display server:
// windows stack and take input as they would on X11 (colour-keyed pixels let the pointer
// through), scripted input arrives at exact virtual times, and the composed screen can be
// captured at any time.
//
// Locking: the window state has its own mutex, so the run time may call in with or without the
// clock's lock. Scripted input and timed captures run as clock timers, with the clock's lock
// held and while every participating thread waits.
class HeadlessBackend final : public Backend {
 public:
  static constexpr gfx::Pixel kDesktop = gfx::kOpaque;  // black

  explicit HeadlessBackend(gfx::Size screen = {1024, 768}) : screen_(screen) {}

  gfx::Size ScreenSize() override { return screen_; }
  NativeId CreateWindow(const WindowSpec& wanted) override;
  void DestroyWindow(NativeId window) override;
  void MoveWindow(NativeId window, gfx::Rect rect) override;
  void ShowWindow(NativeId window, bool visible) override;
  void SetAlwaysOnTop(NativeId window, bool onTop) override;
  void RaiseWindow(NativeId window) override;
  void SetColorKey(NativeId window, std::optional<gfx::Pixel> key) override;
  void PresentArea(NativeId window, const gfx::Bitmap& pixels, gfx::Point origin,
                   std::span<const gfx::Rect> damage) override;
  std::optional<InputEvent> WaitInput(std::unique_lock<std::mutex>& lock,
                                      sys::Millis deadline) override;
  void Wake() override;
  gfx::Point PointerPosition() override;
  sys::Clock& GetClock() override { return clock_; }

  // ---- For tests and previews; call these without the clock's lock. ----

  sys::VirtualClock& GetVirtualClock() { return clock_; }
  // The clock halts instead of going beyond `limit`.
  void SetTimeLimit(sys::Millis limit);

  // Makes `input` happen at virtual time `at` (at once when that has passed).
  void Schedule(sys::Millis at, ScriptedInput input);

  // The whole screen as it looks now: the desktop, then every visible window bottom to top.
  gfx::Bitmap Capture();
  // Hands `take` the screen as it looks at exactly virtual time `at`, and that time. It runs as
  // a clock timer: no participating thread runs meanwhile, so the picture is consistent.
  void CaptureAt(sys::Millis at, std::function<void(const gfx::Bitmap&, sys::Millis)> take);
  // The same, but the screen is composed again only when a window changed since the last capture
  // taken this way (created, moved, shown, restacked, keyed or presented to): `take` gets nullptr
  // when the screen still looks as it did then. The picture is valid during the call only: one
  // bitmap serves every such capture, so that a video's frames do not allocate one each.
  void CaptureIfChangedAt(sys::Millis at,
                          std::function<void(const gfx::Bitmap*, sys::Millis)> take);
  // Writes Capture() as a PNG file; false when that fails.
  bool SaveCapturePng(const std::string& path);

  // Every call is recorded unless this turns it off: a long run (a preview of hours) would keep
  // a record for every repaint of every animation.
  void SetRecording(bool keep);
  std::vector<BackendRecord> Records();
  NativeId WindowAt(gfx::Point screen);
  // Nothing for a window that does not exist.
  std::optional<gfx::Rect> WindowRect(NativeId window);
  bool IsVisible(NativeId window);
  // Every window, hidden ones too, bottom to top.
  std::vector<NativeId> StackingOrder();
  // What was last presented to the window at window coordinates (colour key or not).
  std::optional<gfx::Pixel> PresentedPixel(NativeId window, gfx::Point local);

 private:
  // With the clock's lock held: routes the input and queues the events it makes.
  void Deliver(const ScriptedInput& input);
  // Appends a record of the call at the current time, for the caller to complete.
  BackendRecord& Record(RecordKind kind, NativeId window);
  gfx::Bitmap CaptureLocked() const;

  const gfx::Size screen_;
  sys::VirtualClock clock_;

  // Guarded by stateMutex_; taken after the clock's lock when both are needed.
  std::mutex stateMutex_;
  WindowStack windows_;
  InputRouter router_{windows_};
  std::vector<BackendRecord> records_;
  bool recording_ = true;
  BackendRecord unkept_;  // filled in by calls that are not recorded
  // How many records were made, kept or not; how many there were at the last CaptureIfChangedAt
  // that composed the screen, and the screen it composed.
  std::uint64_t changes_ = 0;
  std::optional<std::uint64_t> changesAtLastCapture_;
  gfx::Bitmap changedCapture_;

  // Guarded by the clock's lock.
  std::deque<InputEvent> queue_;
  bool woken_ = false;
};

}  // namespace rh::backend
