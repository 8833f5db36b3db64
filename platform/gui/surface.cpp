#include "platform/gui/surface.h"

#include <algorithm>
#include <utility>

namespace rh::gui {
namespace {

// The most pixels painted at once: a band of a big area fits in a quarter of a megabyte, which
// stays warm in the cache and keeps the run time from holding a full-screen buffer per window.
constexpr long long kBandPixels = 1 << 16;

// The one buffer that every surface paints its bands into; used on the UI thread only. It
// always holds a whole band's worth of pixels, so that what it costs does not swing between a
// few rows and a megabyte with the width of what was painted last.
gfx::Bitmap& BandBuffer(int width, int height) {
  static gfx::Bitmap band;
  if (band.Width() != width || band.Height() < height) {
    const long long rows =
        std::max<long long>(height, std::min<long long>(kBandPixels / width, gfx::kMaxSide));
    band = gfx::Bitmap{};  // the old band goes first, so that the two are never held at once
    band = gfx::Bitmap::Create(width, static_cast<int>(rows)).value_or(gfx::Bitmap{});
  }
  return band;
}

}  // namespace

Surface::Surface(backend::Backend& backend, const backend::WindowSpec& wanted)
    : backend_(backend), native_(backend.CreateWindow(wanted)), screenRect_(wanted.rect) {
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
  damage_.Clear();
  DamageAll();
  // What the window showed at its old size is gone.
  Repaint();
}

void Surface::Show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (native_ != 0) backend_.ShowWindow(native_, shown);
  // The paint follows at the next turn of the event loop, or sooner where the window must be
  // on the screen: a window shown and moved away at once is never painted where it was.
  if (shown) DamageAll();
}

void Surface::Damage(gfx::Rect rect) {
  rect = rect.Intersected({0, 0, screenRect_.width, screenRect_.height});
  if (!rect.IsEmpty()) damage_.Add(rect);
}

gfx::Rect Surface::OnScreenArea() {
  const gfx::Size screen = backend_.ScreenSize();
  return gfx::Clamped(screenRect_)
      .Intersected({0, 0, screen.width, screen.height})
      .Translated(-screenRect_.x, -screenRect_.y);
}

void Surface::Repaint() {
  if (!shown_ || damage_.IsEmpty()) return;
  const gfx::Rect onScreen = OnScreenArea();
  std::vector<gfx::Rect> rects;
  std::vector<gfx::Rect> offScreen;
  for (const gfx::Rect& rect : damage_.Rects()) {
    const gfx::Rect part = rect.Intersected(onScreen);
    if (!part.IsEmpty()) rects.push_back(part);
    gfx::AddPartsOutside(rect, onScreen, offScreen);
  }
  if (rects.empty()) return;
  damage_.Clear();
  for (const gfx::Rect& rest : offScreen) damage_.Add(rest);
  long long pixels = 0;
  for (const gfx::Rect& rect : rects) {
    PaintAndPresent(rect);
    pixels += gfx::AreaOf(rect);
  }
  record_.lastRects = std::move(rects);
  record_.lastPixels = pixels;
  record_.totalPixels += pixels;
  ++record_.repaints;
}

void Surface::PaintAndPresent(gfx::Rect area) {
  const int bandHeight =
      static_cast<int>(std::clamp<long long>(kBandPixels / area.width, 1, area.height));
  for (int top = area.y; top < area.Bottom(); top += bandHeight) {
    const gfx::Rect band{area.x, top, area.width, std::min(bandHeight, area.Bottom() - top)};
    gfx::Bitmap& pixels = BandBuffer(band.width, band.height);
    if (pixels.IsEmpty()) return;
    gfx::Painter painter(pixels);
    painter.Translate(-band.x, -band.y);
    painter.ClipTo(band);
    Paint(painter, band);
    if (native_ != 0) backend_.PresentArea(native_, pixels, band.TopLeft(), {&band, 1});
  }
}

}  // namespace rh::gui
