#include "platform/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/shape.h"

namespace rh::backend {

namespace {

// X11 keeps positions in 16 bits, and SDL reads some large positions as "centred" or
// "undefined": a rectangle from the run time is brought into what both take literally.
gfx::Rect ToNativeRect(gfx::Rect rect) {
  constexpr int kMaxPosition = 30000;
  return {std::clamp(rect.x, -kMaxPosition, kMaxPosition),
          std::clamp(rect.y, -kMaxPosition, kMaxPosition), std::clamp(rect.width, 1, gfx::kMaxSide),
          std::clamp(rect.height, 1, gfx::kMaxSide)};
}

Uint32 FlagsFor(const WindowSpec& spec) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!spec.showInTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (spec.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  switch (spec.role) {
    case WindowRole::Normal:
      flags |= SDL_WINDOW_BORDERLESS;
      break;
    case WindowRole::PopupMenu:
      // SDL makes a popup menu override-redirect: no window manager moves, decorates or
      // focuses it.
      flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
      break;
    case WindowRole::Dialog:
      // Decorated by the window manager, if there is one.
      flags |= SDL_WINDOW_ALWAYS_ON_TOP;
      break;
  }
  return flags;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSpec& spec) {
  gfx::Rect rect = ToNativeRect(spec.rect);
  SDL_Window* window = SDL_CreateWindow(spec.titleUtf8.c_str(), rect.x, rect.y, rect.width,
                                        rect.height, FlagsFor(spec));
  if (window == nullptr) return nullptr;
  std::optional<X11Window> native = X11WindowOf(window);
  if (!native) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, *native, spec));
}

SdlWindow::SdlWindow(SDL_Window* window, X11Window native, const WindowSpec& spec)
    : window_(window),
      native_(native),
      id_(SDL_GetWindowID(window)),
      role_(spec.role),
      rect_(ToNativeRect(spec.rect)),
      onTop_((SDL_GetWindowFlags(window) & (SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_POPUP_MENU)) !=
             0) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
}

gfx::Point SdlWindow::Position() const {
  gfx::Point p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  return p;
}

void SdlWindow::Move(gfx::Rect rect) {
  rect = ToNativeRect(rect);
  if (rect == rect_) return;
  if (rect.GetSize() != rect_.GetSize()) {
    // Resizing is rare and SDL must know the new size before the next surface is made; its
    // move to the position it last saw is corrected at once below. SDL drops the window's
    // surface again when it reads the X server's notice of the new size: it must do so now,
    // before the next frame is presented, not after.
    SDL_SetWindowSize(window_, rect.width, rect.height);
    SDL_PumpEvents();
    presented_ = false;
  }
  // SDL_SetWindowPosition would wait up to 100 ms for a window manager to confirm each move.
  // SDL learns the new position from the X server's notification.
  MoveTo(native_, rect.TopLeft());
  rect_ = rect;
}

void SdlWindow::Show(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    // SDL learns of it from the X server's notice, as below.
    Unmap(native_);
    return;
  }
  // SDL_ShowWindow waits for the X server's notice that the window is mapped without a time
  // limit, and a window manager that is busy starting up may never send it: the window is
  // mapped here, and SDL is given a while to read the notice, which tells it that the window is
  // shown.
  MapRaised(native_);
  constexpr Uint32 kMapWaitMs = 500;
  Uint32 start = SDL_GetTicks();
  while ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0 &&
         SDL_GetTicks() - start < kMapWaitMs) {
    SDL_PumpEvents();
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) SDL_Delay(1);
  }
  // Without a window manager nobody else gives a new window the keyboard.
  if (!WindowManagerRunning(native_.display)) SDL_SetWindowInputFocus(window_);
  // What was presented before the window was mapped went nowhere. Showing it now, rather than
  // at the X server's exposure, saves a turn of the event loop before the first frame.
  gfx::Rect whole{0, 0, rect_.width, rect_.height};
  PresentAgain({&whole, 1});
}

void SdlWindow::SetOnTop(bool onTop) {
  if (role_ == WindowRole::PopupMenu || onTop == onTop_) return;
  onTop_ = onTop;
  SDL_SetWindowAlwaysOnTop(window_, onTop ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::Raise(bool takeFocus) {
  SDL_RaiseWindow(window_);
  if (takeFocus && visible_) SDL_SetWindowInputFocus(window_);
}

void SdlWindow::SetColorKey(std::optional<gfx::Pixel> key) {
  bool same = key.has_value() == key_.has_value() && (!key || gfx::SameColor(*key, *key_));
  if (same) return;
  key_ = key;
  if (!key) {
    RemoveShape(native_);
    return;
  }
  // Until something is presented the window has nothing to show.
  SetShape(native_, presented_ ? SurfaceShape(*key) : std::vector<gfx::Rect>{});
}

void SdlWindow::Present(const gfx::Bitmap& frame, std::span<const gfx::Rect> damage) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  gfx::Rect bounds = frame.Bounds().Intersected({0, 0, surface->w, surface->h});
  std::vector<gfx::Rect> areas;
  std::vector<SDL_Rect> sdlAreas;
  for (const gfx::Rect& rect : damage) {
    gfx::Rect area = gfx::Clamped(rect).Intersected(bounds);
    if (area.IsEmpty()) continue;
    CopyToSurface(surface, frame, area);
    areas.push_back(area);
    sdlAreas.push_back({area.x, area.y, area.width, area.height});
  }
  if (areas.empty()) return;
  if (key_) {
    // The shape follows the pixels presented, and only where they changed.
    std::vector<gfx::Rect> opaque;
    for (const gfx::Rect& area : areas) {
      std::vector<gfx::Rect> part = gfx::OpaqueRects(frame, *key_, area);
      opaque.insert(opaque.end(), part.begin(), part.end());
    }
    ReshapeArea(native_, areas, opaque);
  }
  // This waits until the X server has taken the pixels, and so the shape as well.
  SDL_UpdateWindowSurfaceRects(window_, sdlAreas.data(), static_cast<int>(sdlAreas.size()));
  presented_ = true;
}

bool SdlWindow::PresentAgain(std::span<const gfx::Rect> areas) {
  if (!presented_) return false;
  std::vector<SDL_Rect> rects;
  for (const gfx::Rect& area : areas) rects.push_back({area.x, area.y, area.width, area.height});
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

void SdlWindow::SizeChanged(gfx::Size size) {
  if (size == rect_.GetSize()) return;
  rect_ = {rect_.x, rect_.y, size.width, size.height};
  presented_ = false;
}

void SdlWindow::CopyToSurface(SDL_Surface* surface, const gfx::Bitmap& frame, gfx::Rect area) {
  const gfx::Pixel* source = frame.Row(area.y) + area.x;
  auto* target = static_cast<Uint8*>(surface->pixels) +
                 static_cast<std::size_t>(area.y) * surface->pitch +
                 static_cast<std::size_t>(area.x) * surface->format->BytesPerPixel;
  Uint32 format = surface->format->format;
  int sourcePitch = frame.Width() * static_cast<int>(sizeof(gfx::Pixel));
  // X11 TrueColor at depth 24 is XRGB8888: the frame's rows go over as they are.
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    for (int y = 0; y < area.height; ++y) {
      std::memcpy(target + static_cast<std::size_t>(y) * surface->pitch,
                  source + static_cast<std::size_t>(y) * frame.Width(),
                  static_cast<std::size_t>(area.width) * sizeof(gfx::Pixel));
    }
  } else {
    SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_ARGB8888, source, sourcePitch,
                      format, target, surface->pitch);
  }
}

std::vector<gfx::Rect> SdlWindow::SurfaceShape(gfx::Pixel key) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return {};
  std::optional<gfx::Bitmap> copy = gfx::Bitmap::Create(surface->w, surface->h);
  if (!copy) return {};
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                    surface->pitch, SDL_PIXELFORMAT_ARGB8888, copy->Data(),
                    surface->w * static_cast<int>(sizeof(gfx::Pixel)));
  return gfx::OpaqueRects(*copy, key, copy->Bounds());
}

}  // namespace rh::backend
