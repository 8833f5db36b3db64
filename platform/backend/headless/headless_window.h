#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gfx/bitmap.h"

namespace rh::backend {

// Where a window stands among the others: ordinary windows at the bottom, always-on-top windows
// above them, popup menus and dialogs above everything.
enum class StackLayer { Ordinary, OnTop, Popup };

// One window of the virtual screen as the display server keeps it: its place, its state and its
// own copy of what was last presented to it (black until something is).
class HeadlessWindow {
 public:
  HeadlessWindow(NativeId id, const WindowSpec& wanted);

  NativeId Id() const { return id_; }
  WindowRole Role() const { return role_; }
  gfx::Rect ScreenRect() const { return rect_; }
  StackLayer Layer() const;

  // Places the window; a new size keeps what was presented where it still fits.
  void Place(gfx::Rect rect);

  // Copies the `damage` parts of `pixels`, which hold the window's area from `origin` on, into
  // the window's copy, each clipped to both; gives the clipped rectangles.
  std::vector<gfx::Rect> Present(const gfx::Bitmap& pixels, gfx::Point origin,
                                 std::span<const gfx::Rect> damage);

  // The presented pixel at window coordinates; nothing outside the window.
  std::optional<gfx::Pixel> PresentedAt(gfx::Point local) const;
  // The pixel the screen shows at a screen point: nothing when the window is hidden, does not
  // cover the point, or its pixel there is keyed out. Such points let the pointer through.
  std::optional<gfx::Pixel> ShownAt(gfx::Point screen) const;
  // Draws what the window shows onto `screen`, keyed-out pixels leaving what lies behind.
  void ComposeOnto(gfx::Bitmap& screen) const;

  bool visible = false;
  bool alwaysOnTop = false;
  std::optional<gfx::Pixel> colorKey;

 private:
  NativeId id_;
  WindowRole role_;
  gfx::Rect rect_;
  gfx::Bitmap presented_;  // empty when the window has no allowed size
};

}  // namespace rh::backend
