#include "platform/backend/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/gfx/damage.h"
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

Uint32 FlagsFor(const WindowSpec& wanted) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!wanted.showInTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (wanted.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  switch (wanted.role) {
    case WindowRole::Normal:
      flags |= SDL_WINDOW_BORDERLESS;
      break;
    case WindowRole::PopupMenu:
      // SDL makes a popup menu override-redirect: no window manager moves, decorates or
      // focuses it.
      flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
      break;
    case WindowRole::Dialog:
      // The run time draws a dialog's title itself; a window manager's frame would add a second
      // one and move the box off the place the run time chose.
      flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
      break;
  }
  return flags;
}

// Presents that may still fill an exposure; the oldest are forgotten first.
constexpr std::size_t kMaxFilledKept = 64;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSpec& wanted) {
  gfx::Rect rect = ToNativeRect(wanted.rect);
  SDL_Window* window = SDL_CreateWindow(wanted.titleUtf8.c_str(), rect.x, rect.y, rect.width,
                                        rect.height, FlagsFor(wanted));
  if (window == nullptr) return nullptr;
  std::optional<X11Window> native = X11WindowOf(window);
  if (!native) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SetLegacyTitle(*native, wanted.titleUtf8);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, *native, wanted));
}

SdlWindow::SdlWindow(SDL_Window* window, X11Window native, const WindowSpec& wanted)
    : window_(window),
      native_(native),
      id_(SDL_GetWindowID(window)),
      role_(wanted.role),
      rect_(ToNativeRect(wanted.rect)),
      onTop_((SDL_GetWindowFlags(window) & (SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_POPUP_MENU)) !=
             0) {}

SdlWindow::~SdlWindow() {
  SDL_DestroyWindow(window_);
}

void SdlWindow::Move(gfx::Rect rect) {
  rect = ToNativeRect(rect);
  if (rect == rect_) return;
  if (rect.GetSize() != rect_.GetSize()) {
    // Resizing is rare, and SDL must know the new size; its move to the position it last saw
    // is corrected at once below. What the window showed is gone with its old size.
    SDL_SetWindowSize(window_, rect.width, rect.height);
    SDL_PumpEvents();
    presented_ = false;
    unshown_.reset();
  }
  // SDL_SetWindowPosition would wait up to 100 ms for a window manager to confirm each move.
  // SDL learns the new position from the X server's notification.
  MoveTo(native_, rect.TopLeft());
  rect_ = rect;
}

void SdlWindow::Show(bool visible, X11Image* image) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    // SDL learns of it from the X server's notice, as below.
    Unmap(native_);
    return;
  }
  // SDL_ShowWindow would wait for the X server's notice that the window is mapped, without a
  // time limit: a window manager that is busy starting up may never send it. The window is
  // mapped here and SDL reads the notice with its other events. Pixels presented from now on
  // reach the window once it is mapped, and an exposure asks for any that did not.
  MapRaised(native_);
  // Without a window manager nobody else gives a new window the keyboard. Requests keep their
  // order: the window is mapped by the time the server reads this one.
  if (role_ != WindowRole::PopupMenu && !WindowManagerRunning(native_.display)) Focus(native_);
  // What was presented before the window was mapped went nowhere: it is shown now.
  if (unshown_ && image != nullptr) {
    const unsigned long serial = NextSerial(native_);
    image->Put(native_, *unshown_, {0, 0}, unshown_->Bounds());
    RememberFilled(serial, {unshown_->Bounds()});
  }
  unshown_.reset();
}

void SdlWindow::SetOnTop(bool onTop) {
  if (role_ == WindowRole::PopupMenu || onTop == onTop_) return;
  onTop_ = onTop;
  SDL_SetWindowAlwaysOnTop(window_, onTop ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::Raise(bool takeFocus) {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) == 0) {
    pendingRaise_ = takeFocus || pendingRaise_.value_or(false);
    return;
  }
  SDL_RaiseWindow(window_);
  if (takeFocus && visible_) SDL_SetWindowInputFocus(window_);
}

bool SdlWindow::RaiseIfPending() {
  const std::optional<bool> raise = std::exchange(pendingRaise_, std::nullopt);
  if (!raise || !visible_) return false;
  Raise(*raise);
  return true;
}

bool SdlWindow::StartKeepingContents() {
  if (contentsKept_ || !visible_) return false;
  contentsKept_ = KeepContents(native_);
  return contentsKept_;
}

void SdlWindow::StopKeepingContents() {
  if (!contentsKept_) return;
  ForgetContents(native_);
  contentsKept_ = false;
}

void SdlWindow::SetColorKey(std::optional<gfx::Pixel> key) {
  if (gfx::SameKey(key, key_)) return;
  key_ = key;
  shapeBounds_ = {};
  if (!key) {
    RemoveShape(native_);
    return;
  }
  // Until something is presented the window has nothing to show.
  const std::vector<gfx::Rect> shape = presented_ ? ShownShape(*key) : std::vector<gfx::Rect>{};
  for (const gfx::Rect& rect : shape) shapeBounds_ = shapeBounds_.United(rect);
  SetShape(native_, shape);
}

void SdlWindow::Present(X11Image* image, const gfx::Bitmap& pixels, gfx::Point origin,
                        std::span<const gfx::Rect> damage) {
  const gfx::Rect bounds = gfx::Rect{0, 0, rect_.width, rect_.height}.Intersected(
      pixels.Bounds().Translated(origin.x, origin.y));
  std::vector<gfx::Rect> areas;
  for (const gfx::Rect& rect : damage) {
    gfx::Rect area = gfx::Clamped(rect).Intersected(bounds);
    if (!area.IsEmpty()) areas.push_back(area);
  }
  if (areas.empty()) return;
  presented_ = true;
  if (!visible_) KeepUntilShown(pixels, origin, areas);
  if (key_) areas = Reshape(pixels, origin, areas, *key_);
  if (!visible_ || image == nullptr) return;
  const unsigned long serial = NextSerial(native_);
  for (const gfx::Rect& area : areas) image->Put(native_, pixels, origin, area);
  RememberFilled(serial, std::move(areas));
}

void SdlWindow::RememberFilled(unsigned long serial, std::vector<gfx::Rect> areas) {
  if (areas.empty()) return;
  if (filled_.size() >= kMaxFilledKept) filled_.erase(filled_.begin());
  filled_.push_back({serial, std::move(areas)});
}

std::vector<gfx::Rect> SdlWindow::Reshape(const gfx::Bitmap& pixels, gfx::Point origin,
                                          std::span<const gfx::Rect> areas, gfx::Pixel key) {
  // The shape follows the pixels presented, and only where they changed. Every change of the
  // shape costs the X server a new clip for each window below, as much as a move: areas that
  // had no shape and get none, such as keyed rows of a window moving onto the screen,
  // change nothing, and show nothing either.
  std::vector<gfx::Rect> cut;
  std::vector<gfx::Rect> opaque;
  std::vector<gfx::Rect> shown;
  for (const gfx::Rect& area : areas) {
    const std::size_t before = opaque.size();
    for (const gfx::Rect& part :
         gfx::OpaqueRects(pixels, key, area.Translated(-origin.x, -origin.y))) {
      opaque.push_back(part.Translated(origin.x, origin.y));
      shapeBounds_ = shapeBounds_.United(opaque.back());
    }
    if (area.Intersects(shapeBounds_)) cut.push_back(area);
    if (opaque.size() > before) shown.push_back(area);
  }
  if (cut.empty() && opaque.empty()) return shown;
  // Drawing is cut to the old shape, so the shape changes first; the server exposes what the
  // new one uncovers, which the pixels then fill at once (see NeedsExposed).
  ReshapeArea(native_, cut, opaque);
  return shown;
}

void SdlWindow::KeepUntilShown(const gfx::Bitmap& pixels, gfx::Point origin,
                               std::span<const gfx::Rect> areas) {
  if (!unshown_ || unshown_->GetSize() != rect_.GetSize()) {
    unshown_ = gfx::Bitmap::Create(rect_.width, rect_.height);
    if (!unshown_) return;
  }
  for (const gfx::Rect& area : areas) {
    for (int y = area.y; y < area.Bottom(); ++y) {
      const gfx::Pixel* from = pixels.Row(y - origin.y) + (area.x - origin.x);
      std::copy_n(from, area.width, unshown_->Row(y) + area.x);
    }
  }
}

bool SdlWindow::NeedsExposed(gfx::Rect area, unsigned long serial) {
  // Exposures carry the last of our requests that the server had done when it sent them, and
  // come in that order: a present done before `serial` cannot fill any later exposure.
  std::erase_if(filled_, [serial](const Filled& f) { return f.serial <= serial; });
  std::vector<gfx::Rect> left = {area};
  for (const Filled& f : filled_) {
    for (const gfx::Rect& rect : f.areas) {
      std::vector<gfx::Rect> rest;
      for (const gfx::Rect& part : left) gfx::AddPartsOutside(part, rect, rest);
      left = std::move(rest);
      if (left.empty()) return false;
    }
  }
  return true;
}

void SdlWindow::SizeChanged(gfx::Size size) {
  if (size == rect_.GetSize()) return;
  rect_ = {rect_.x, rect_.y, size.width, size.height};
  presented_ = false;
  unshown_.reset();
}

std::vector<gfx::Rect> SdlWindow::ShownShape(gfx::Pixel key) {
  if (unshown_) return gfx::OpaqueRects(*unshown_, key, unshown_->Bounds());
  std::optional<gfx::Bitmap> shown = X11Image::Read(native_, rect_.GetSize());
  return shown ? gfx::OpaqueRects(*shown, key, shown->Bounds()) : std::vector<gfx::Rect>{};
}

}  // namespace rh::backend
