#include "platform/gfx/painter.h"

#include <cstring>

namespace rh::gfx {

namespace {

// Far beyond any coordinate that can reach a bitmap, yet far from the end of long long.
constexpr long long kMaxTranslation = 1LL << 62;

long long AddTranslation(long long total, int delta) {
  return std::clamp(total + delta, -kMaxTranslation, kMaxTranslation);
}

// True when every pixel of the row has alpha 255. Written as one reduction so that the compiler
// can vectorise it; it is the test that lets opaque rows be copied whole.
bool RowIsOpaque(const Pixel* row, int count) {
  Pixel all = kOpaque;
  for (int i = 0; i < count; ++i) all &= row[i];
  return AlphaOf(all) == 255;
}

void BlendRow(Pixel* dst, const Pixel* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = BlendOver(dst[i], src[i]);
}

void BlendKeyedRow(Pixel* dst, const Pixel* src, int count, Pixel key) {
  for (int i = 0; i < count; ++i) {
    if (!SameColor(src[i], key)) dst[i] = BlendOver(dst[i], src[i]);
  }
}

}  // namespace

Painter::Painter(Bitmap& target) : target_(target) {
  state_.clip = target.Bounds();
}

void Painter::Save() {
  stack_.push_back(state_);
}

void Painter::Restore() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
}

void Painter::Translate(int dx, int dy) {
  state_.dx = AddTranslation(state_.dx, dx);
  state_.dy = AddTranslation(state_.dy, dy);
}

void Painter::ClipTo(Rect rect) {
  state_.clip = ToTarget({}, rect);
}

Rect Painter::ClipRect() const {
  const Rect& c = state_.clip;
  if (c.IsEmpty()) return {};
  return RectFromEdges(c.x - state_.dx, c.y - state_.dy, c.Right() - state_.dx,
                       c.Bottom() - state_.dy);
}

Rect Painter::ToTarget(Point at, Rect rect) const {
  long long left = state_.dx + at.x + rect.x;
  long long top = state_.dy + at.y + rect.y;
  return RectFromEdges(left, top, left + rect.width, top + rect.height).Intersected(state_.clip);
}

void Painter::FillRect(Rect rect, Pixel color) {
  Rect area = ToTarget({}, rect);
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::fill_n(target_.Row(y) + area.x, area.width, color);
  }
}

template <typename RowOp>
void Painter::ForEachRow(Point at, const Bitmap& source, RowOp op) {
  if (&source == &target_) {
    // Rows would be overwritten before they are read; draw from a copy instead.
    ForEachRow(at, Bitmap(source), op);
    return;
  }
  Rect area = ToTarget(at, source.Bounds());
  if (area.IsEmpty()) return;
  // Where the visible part starts in the source; it lies inside the source by construction.
  auto sx = static_cast<int>(area.x - (state_.dx + at.x));
  auto sy = static_cast<int>(area.y - (state_.dy + at.y));
  for (int row = 0; row < area.height; ++row) {
    op(target_.Row(area.y + row) + area.x, source.Row(sy + row) + sx, area.width);
  }
}

void Painter::DrawBitmap(Point at, const Bitmap& source, std::optional<Pixel> key) {
  ForEachRow(at, source, [key](Pixel* dst, const Pixel* src, int width) {
    if (key) {
      BlendKeyedRow(dst, src, width, *key);
    } else if (RowIsOpaque(src, width)) {
      std::memcpy(dst, src, static_cast<std::size_t>(width) * sizeof(Pixel));
    } else {
      BlendRow(dst, src, width);
    }
  });
}

void Painter::CopyBitmap(Point at, const Bitmap& source) {
  ForEachRow(at, source, [](Pixel* dst, const Pixel* src, int width) {
    std::memcpy(dst, src, static_cast<std::size_t>(width) * sizeof(Pixel));
  });
}

void Painter::DrawMask(Point at, const AlphaMask& mask, Pixel color) {
  const Rect inked = mask.ink;
  if (inked.IsEmpty() || Rect{0, 0, mask.width, mask.height}.Intersected(inked) != inked ||
      mask.coverage.size() != static_cast<std::size_t>(inked.width) * inked.height) {
    return;
  }
  Rect area = ToTarget(at, inked);
  if (area.IsEmpty()) return;
  // The area's first pixel in the mask's coverage.
  auto mx = static_cast<int>(area.x - (state_.dx + at.x)) - inked.x;
  auto my = static_cast<int>(area.y - (state_.dy + at.y)) - inked.y;
  std::uint32_t colorAlpha = AlphaOf(color);
  Pixel rgb = color & 0x00FFFFFFu;
  for (int row = 0; row < area.height; ++row) {
    Pixel* dst = target_.Row(area.y + row) + area.x;
    const std::uint8_t* src =
        mask.coverage.data() + static_cast<std::size_t>(my + row) * inked.width + mx;
    for (int i = 0; i < area.width; ++i) {
      std::uint32_t alpha = (src[i] * colorAlpha + 127) / 255;
      dst[i] = BlendOver(dst[i], rgb | (alpha << 24));
    }
  }
}

}  // namespace rh::gfx
