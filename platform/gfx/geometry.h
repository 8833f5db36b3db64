#pragma once

#include <algorithm>

namespace rh::gfx {

// Coordinates beyond this are off every bitmap. Rectangles from outside are cut to it, so that
// their edges, sizes and areas can be computed without overflow.
constexpr long long kCoordLimit = 1LL << 29;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle of whole pixels; empty when either side is zero or negative.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  int Right() const { return x + width; }    // one past the last column
  int Bottom() const { return y + height; }  // one past the last row
  Point TopLeft() const { return {x, y}; }
  Size GetSize() const { return {width, height}; }
  bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < Right() && p.y < Bottom(); }
  Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

  Rect Intersected(const Rect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool Intersects(const Rect& o) const { return !Intersected(o).IsEmpty(); }

  // The smallest rectangle holding both; an empty side is ignored.
  Rect United(const Rect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    int r = std::max(Right(), o.Right()), b = std::max(Bottom(), o.Bottom());
    return {l, t, r - l, b - t};
  }
};

// The rectangle between the given edges, in wide integers so that the caller may compute them
// without overflow, cut to +-kCoordLimit. Empty (all zero) when right <= left or bottom <= top.
inline Rect RectFromEdges(long long left, long long top, long long right, long long bottom) {
  auto cut = [](long long v) { return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit)); };
  int l = cut(left), t = cut(top), r = cut(right), b = cut(bottom);
  if (r <= l || b <= t) return {};
  return {l, t, r - l, b - t};
}

// `rect` cut to +-kCoordLimit, so that Right() and Bottom() cannot overflow even when `rect`
// holds a size such as INT_MAX.
inline Rect Clamped(Rect rect) {
  return RectFromEdges(rect.x, rect.y, static_cast<long long>(rect.x) + rect.width,
                       static_cast<long long>(rect.y) + rect.height);
}

// The number of pixels in `rect`, without overflow.
inline long long AreaOf(Rect rect) {
  return rect.IsEmpty() ? 0 : static_cast<long long>(rect.width) * rect.height;
}

}  // namespace rh::gfx
