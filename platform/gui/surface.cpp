#include "platform/gui/surface.h"

#include <utility>

namespace rh::gui {
namespace {

gfx::Bitmap FrameOfSize(gfx::Size size) {
  auto bitmap = gfx::Bitmap::Create(size.width, size.height);
  return bitmap ? std::move(*bitmap) : gfx::Bitmap{};
}

}  // namespace

Surface::Surface(backend::Backend& backend, const backend::WindowSpec& spec)
    : backend_(backend),
      native_(backend.CreateWindow(spec)),
      screenRect_(spec.rect),
      frame_(FrameOfSize(spec.rect.GetSize())) {
  DamageAll();
}

Surface::~Surface() {
  Close();
}

void Surface::Close() {
  if (native_ != 0) backend_.DestroyWindow(native_);
  native_ = 0;
  shown_ = false;
}

void Surface::MoveTo(gfx::Rect screenRect) {
  if (screenRect == screenRect_) return;
  const bool resized = screenRect.GetSize() != screenRect_.GetSize();
  screenRect_ = screenRect;
  if (native_ != 0) backend_.MoveWindow(native_, screenRect);
  if (!resized) return;
  frame_ = FrameOfSize(screenRect.GetSize());
  damage_.Clear();
  DamageAll();
  // The backend must never present a frame of the old size for the new one.
  Repaint();
}

void Surface::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (shown) {
    DamageAll();
    Repaint();
  }
  if (native_ != 0) backend_.ShowWindow(native_, shown);
}

void Surface::Damage(gfx::Rect rect) {
  rect = rect.Intersected({0, 0, screenRect_.width, screenRect_.height});
  if (!rect.IsEmpty()) damage_.Add(rect);
}

void Surface::Repaint() {
  if (!shown_ || damage_.IsEmpty() || frame_.IsEmpty()) return;
  std::vector<gfx::Rect> rects = damage_.Rects();
  damage_.Clear();
  gfx::Painter painter(frame_);
  long long pixels = 0;
  for (const gfx::Rect& rect : rects) {
    painter.Save();
    painter.ClipTo(rect);
    Paint(painter, rect);
    painter.Restore();
    pixels += gfx::AreaOf(rect);
  }
  if (native_ != 0) backend_.Present(native_, frame_, rects);
  record_.lastRects = std::move(rects);
  record_.lastPixels = pixels;
  record_.totalPixels += pixels;
  ++record_.repaints;
}

}  // namespace rh::gui
