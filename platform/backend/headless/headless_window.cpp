/*
 * Keeps each virtual window's own copy of its presented pixels and answers what the window shows.
 * Present copies the damaged parts of a caller's bitmap into that copy, and Place keeps the copy
 * the window's size. PresentedAt, ShownAt and ComposeOnto read the copy back; the last two skip
 * hidden windows and pixels equal to colorKey. The copy is in window coordinates, and rect_ gives
 * only where it sits on the screen.
 */
#include "platform/backend/headless/headless_window.h"

#include <algorithm>

namespace rh::backend {

namespace {

// A black copy of the window's size, or an empty one when no bitmap of that size is allowed.
gfx::Bitmap BlankCopy(gfx::Size size) {
  return gfx::Bitmap::Create(size.width, size.height).value_or(gfx::Bitmap{});
}

// Copies `rect` (in `to`'s coordinates) from `from`, whose top-left pixel lies at `origin` of `to`.
void CopyRect(const gfx::Bitmap& from, gfx::Point origin, gfx::Bitmap& to, gfx::Rect rect) {
  for (int y = rect.y; y < rect.Bottom(); ++y) {
    // The caller must have clipped `rect` to both bitmaps, since nothing here checks it. With
    // origin (10,5), the pixel at (12,7) of `to` comes from row 2, column 2 of `from`.
    std::copy_n(from.Row(y - origin.y) + (rect.x - origin.x), rect.width, to.Row(y) + rect.x);
  }
}

}  // namespace

HeadlessWindow::HeadlessWindow(NativeId id, const WindowSpec& wanted)
    : alwaysOnTop(wanted.alwaysOnTop),
      id_(id),
      role_(wanted.role),
      rect_(wanted.rect),
      presented_(BlankCopy(wanted.rect.GetSize())) {}

StackLayer HeadlessWindow::Layer() const {
  // Every role but Normal goes to Popup, whatever alwaysOnTop holds.
  if (role_ != WindowRole::Normal) return StackLayer::Popup;
  return alwaysOnTop ? StackLayer::OnTop : StackLayer::Ordinary;
}

void HeadlessWindow::Place(gfx::Rect rect) {
  if (rect.GetSize() != rect_.GetSize()) {
    gfx::Bitmap resized = BlankCopy(rect.GetSize());
    // The old pixels keep their top-left corner. Going from 100x80 to 60x90 copies the 60x80
    // overlap and leaves the bottom rows black.
    CopyRect(presented_, {0, 0}, resized, presented_.Bounds().Intersected(resized.Bounds()));
    presented_ = std::move(resized);
  }
  // A move alone leaves the copy untouched, because the copy is in window coordinates.
  rect_ = rect;
}

std::vector<gfx::Rect> HeadlessWindow::Present(const gfx::Bitmap& pixels, gfx::Point origin,
                                               std::span<const gfx::Rect> damage) {
  // `area` is the part of the window that `pixels` reach once shifted by `origin`. A 50x50 bitmap
  // at (30,0) on a 60x60 window covers x from 30 to 60 only.
  const gfx::Rect area =
      presented_.Bounds().Intersected(pixels.Bounds().Translated(origin.x, origin.y));
  std::vector<gfx::Rect> copied;
  for (const gfx::Rect& rect : damage) {
    const gfx::Rect clipped = rect.Intersected(area);
    if (clipped.IsEmpty()) continue;
    CopyRect(pixels, origin, presented_, clipped);
    // Only rectangles that reached the window are reported, in damage order. Overlapping ones are
    // copied and reported again.
    copied.push_back(clipped);
  }
  return copied;
}

std::optional<gfx::Pixel> HeadlessWindow::PresentedAt(gfx::Point local) const {
  if (!presented_.Bounds().Contains(local)) return std::nullopt;
  return presented_.At(local.x, local.y);
}

std::optional<gfx::Pixel> HeadlessWindow::ShownAt(gfx::Point screen) const {
  if (!visible) return std::nullopt;
  auto pixel = PresentedAt({screen.x - rect_.x, screen.y - rect_.y});
  // A keyed-out pixel gives nothing, so WindowStack::WindowAt looks at the windows below.
  if (pixel && colorKey && gfx::SameColor(*pixel, *colorKey)) return std::nullopt;
  return pixel;
}

void HeadlessWindow::ComposeOnto(gfx::Bitmap& screen) const {
  if (!visible) return;
  const gfx::Rect area =
      screen.Bounds().Intersected(presented_.Bounds().Translated(rect_.x, rect_.y));
  for (int y = area.y; y < area.Bottom(); ++y) {
    // The row pointer is shifted back by rect_.x, so `from[x]` indexed by a screen x reads pixel x
    // - rect_.x.
    const gfx::Pixel* from = presented_.Row(y - rect_.y) - rect_.x;
    gfx::Pixel* to = screen.Row(y);
    for (int x = area.x; x < area.Right(); ++x) {
      if (colorKey && gfx::SameColor(from[x], *colorKey)) continue;
      // Whatever the presented pixel holds in the kOpaque bits, it lands on the screen with them
      // set.
      to[x] = from[x] | gfx::kOpaque;
    }
  }
}

}  // namespace rh::backend
