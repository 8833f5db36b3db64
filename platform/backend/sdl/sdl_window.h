#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/sdl/x11_calls.h"
#include "platform/gfx/bitmap.h"

struct SDL_Surface;
struct SDL_Window;

namespace rh::backend {

// One SDL window with a software surface, which keeps what was last presented, and the X11
// shape that a colour key gives it.
class SdlWindow {
 public:
  // Nothing when SDL cannot make the window.
  static std::unique_ptr<SdlWindow> Create(const WindowSpec& spec);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  NativeId Id() const { return id_; }
  X11Window Native() const { return native_; }
  WindowRole Role() const { return role_; }
  bool Visible() const { return visible_; }
  bool OnTop() const { return onTop_; }
  // Where SDL last saw the window, in screen coordinates.
  gfx::Point Position() const;

  void Move(gfx::Rect rect);
  void Show(bool visible);
  void SetOnTop(bool onTop);
  // Keyboard focus only where no window manager hands it out.
  void Raise(bool takeFocus);
  void SetColorKey(std::optional<gfx::Pixel> key);
  void Present(const gfx::Bitmap& frame, std::span<const gfx::Rect> damage);
  // Shows `areas` of the last presented frame again. False when nothing has been presented at
  // the window's present size, so the frame must come from its owner.
  bool PresentAgain(std::span<const gfx::Rect> areas);
  // SDL saw the window take this size. Unless we asked for it, what the surface held is gone.
  void SizeChanged(gfx::Size size);

 private:
  SdlWindow(SDL_Window* window, X11Window native, const WindowSpec& spec);
  static void CopyToSurface(SDL_Surface* surface, const gfx::Bitmap& frame, gfx::Rect area);
  // The opaque rectangles of what the surface holds now.
  std::vector<gfx::Rect> SurfaceShape(gfx::Pixel key);

  SDL_Window* window_;
  X11Window native_;
  NativeId id_;
  WindowRole role_;
  gfx::Rect rect_;
  bool visible_ = false;
  bool onTop_;
  bool presented_ = false;
  std::optional<gfx::Pixel> key_;
};

}  // namespace rh::backend
