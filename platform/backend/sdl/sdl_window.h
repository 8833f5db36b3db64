#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/x11_calls.h"
#include "platform/backend/sdl/x11_image.h"
#include "platform/gfx/bitmap.h"

struct SDL_Window;

namespace rh::backend {

// One SDL window, drawn through X11 directly, with the X11 shape that a colour key gives it.
// It keeps no copy of what it shows: the X server keeps the pixels (backing store, once the
// window's first frame is out) and asks for lost ones with an exposure. Only what is presented
// before the window is first shown is kept, until it shows.
class SdlWindow {
 public:
  // Nothing when SDL cannot make the window.
  static std::unique_ptr<SdlWindow> Create(const WindowSpec& wanted);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  NativeId Id() const { return id_; }
  X11Window Native() const { return native_; }
  WindowRole Role() const { return role_; }
  bool Visible() const { return visible_; }
  bool OnTop() const { return onTop_; }
  gfx::Size Size() const { return rect_.GetSize(); }

  void Move(gfx::Rect rect);
  void Show(bool visible, X11Image* image);
  void SetOnTop(bool onTop);
  // Keyboard focus only where no window manager hands it out. SDL raises only a window that it
  // knows is mapped: until it has seen that, the raise waits (MapSeen).
  void Raise(bool takeFocus);
  void SetColorKey(std::optional<gfx::Pixel> key);
  void Present(X11Image* image, const gfx::Bitmap& pixels, gfx::Point origin,
               std::span<const gfx::Rect> damage);
  // False when all of `area`, exposed by the X server after the request `serial`, was filled by
  // presents that came after that request. Showing it again would cost a repaint for nothing,
  // and on a keyed window change the shape again, be exposed again, and so on without end.
  bool NeedsExposed(gfx::Rect area, unsigned long serial);
  // Does the raise asked for before SDL saw the window mapped. True when there was one.
  bool RaiseIfPending();
  // Has the X server keep what the window shows from now on (backing store), the first time it
  // is asked; false when it was asked before or the server keeps nothing. The server fills the
  // store from the screen, where other windows may lie over this one: the caller presents the
  // whole window again.
  bool StartKeepingContents();
  void StopKeepingContents();
  bool Keyed() const { return key_.has_value(); }
  // SDL saw the window take this size. Unless we asked for it, what it showed is gone.
  void SizeChanged(gfx::Size size);

 private:
  SdlWindow(SDL_Window* window, X11Window native, const WindowSpec& wanted);
  // Keeps `areas` of `pixels` for the window's first showing.
  void KeepUntilShown(const gfx::Bitmap& pixels, gfx::Point origin,
                      std::span<const gfx::Rect> areas);
  // Brings the shape up to date with `areas` of `pixels`; gives the areas that show anything.
  std::vector<gfx::Rect> Reshape(const gfx::Bitmap& pixels, gfx::Point origin,
                                 std::span<const gfx::Rect> areas, gfx::Pixel key);
  // Notes that the requests from `serial` on filled `areas`.
  void RememberFilled(unsigned long serial, std::vector<gfx::Rect> areas);
  // The opaque rectangles of what the window shows now.
  std::vector<gfx::Rect> ShownShape(gfx::Pixel key);

  SDL_Window* window_;
  X11Window native_;
  NativeId id_;
  WindowRole role_;
  gfx::Rect rect_;
  bool visible_ = false;
  bool onTop_;
  bool presented_ = false;
  std::optional<gfx::Pixel> key_;
  std::optional<gfx::Bitmap> unshown_;  // presented before the window was first shown
  // Recent presents: the serial of their first request and the areas they filled.
  struct Filled {
    unsigned long serial = 0;
    std::vector<gfx::Rect> areas;
  };
  std::vector<Filled> filled_;
  std::optional<bool> pendingRaise_;  // a raise waiting for SDL to see the map; takes focus?
  bool contentsKept_ = false;
  gfx::Rect shapeBounds_;  // holds every rectangle of the shape
};

}  // namespace rh::backend
