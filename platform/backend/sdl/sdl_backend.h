#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/pointer_tracker.h"
#include "platform/sys/real_clock.h"

union SDL_Event;
struct SDL_SysWMmsg;

namespace rh::backend {

class SdlWindow;
class X11Image;

// Real X11 windows through SDL2, drawn through X11 directly, on the real clock.
class SdlBackend final : public Backend {
 public:
  // Nothing when there is no usable X11 display. Only the X11 driver is accepted: SDL's
  // invisible fallbacks would run a program where nobody can see it.
  static std::unique_ptr<SdlBackend> Create();
  ~SdlBackend() override;

  gfx::Size ScreenSize() override;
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

  // Returns once the X server has carried out every request the backend sent: what it was asked
  // to show is then on the screen for every connection, such as a test's own.
  void Sync();

 private:
  explicit SdlBackend(int wakeFd);
  SdlWindow* Find(NativeId id) const;
  SdlWindow* FindNative(unsigned long xWindow) const;
  // The oldest ordinary window other than `window`: on-top windows and dialogs belong to it.
  const SdlWindow* OwnerFor(const SdlWindow& window) const;
  // Keeps the on-top windows above the others where no window manager does it, in the order
  // they were last shown or raised.
  void RestackOnTopWindows();
  // Names `owner` again as the owner of the shown on-top windows it owns.
  void AdoptOnTopWindows(const SdlWindow& owner);
  void MoveToTopOfStack(NativeId id);
  // The server keeps the windows' pixels (see NoteWindowEvent) for the sake of the shaped
  // windows moving above them. It costs the server a copy of everything drawn, so once the last
  // colour-keyed window is gone or hidden, the stores go.
  void NoteKeyedWindows();
  // SDL saw a window change its size, or saw it mapped; an exposure of the whole window when
  // that asks for the window's pixels again.
  std::optional<InputEvent> NoteWindowEvent(const SDL_Event& event);
  // The input an X11 event carries; a series of exposures comes as one Expose of their bounds.
  std::optional<InputEvent> FromX11Event(const SDL_SysWMmsg& message);
  // The buffer that takes pixels to the X server; made with the first window.
  X11Image* Image(const SdlWindow& window);
  // Waits for one SDL event, the lock released; false at the deadline or after a Wake().
  bool NextSdlEvent(std::unique_lock<std::mutex>& lock, sys::Millis deadline, SDL_Event& event);
  // Waits until the X connection or the wake has something, or `millis` have passed (-1: no
  // limit).
  void WaitReadable(sys::Millis millis);
  // True, once, when Wake() was called since the last time.
  bool TakeWake();

  sys::RealClock clock_;
  // Becomes readable on Wake(). SDL's own wake-up is an X event sent to its newest window,
  // which may be gone (a message box just closed) by the time the X server reads the request.
  int wakeFd_;
  std::vector<std::unique_ptr<SdlWindow>> windows_;  // in the order they were made
  std::vector<NativeId> stack_;                      // shown windows, bottom to top
  PointerTracker pointer_;
  gfx::Rect exposed_;        // the bounds of a series of X11 exposures not yet complete
  bool keyedShown_ = false;  // a colour-keyed window was shown when last looked at
  std::unique_ptr<X11Image> image_;
};

// The backend of a real run; nothing when there is no usable display.
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace rh::backend
