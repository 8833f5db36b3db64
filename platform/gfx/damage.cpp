#include "platform/gfx/damage.h"

#include <algorithm>
#include <cstddef>

namespace rh::gfx {

namespace {

bool Covers(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// True when the rectangles overlap or share a piece of an edge or a corner.
bool Touches(const Rect& a, const Rect& b) {
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

// True when repainting the union of `a` and `b` costs little more than repainting both: at most
// a quarter of the union lies outside them.
bool UnionIsCheap(const Rect& a, const Rect& b) {
  long long covered = AreaOf(a) + AreaOf(b) - AreaOf(a.Intersected(b));
  long long wasted = AreaOf(a.United(b)) - covered;
  return wasted * 4 <= AreaOf(a.United(b));
}

}  // namespace

void AddPartsOutside(const Rect& piece, const Rect& hole, std::vector<Rect>& out) {
  const Rect middle = piece.Intersected(hole);
  if (middle.IsEmpty()) {
    if (!piece.IsEmpty()) out.push_back(piece);
    return;
  }
  const Rect parts[] = {
      {piece.x, piece.y, piece.width, middle.y - piece.y},
      {piece.x, middle.Bottom(), piece.width, piece.Bottom() - middle.Bottom()},
      {piece.x, middle.y, middle.x - piece.x, middle.height},
      {middle.Right(), middle.y, piece.Right() - middle.Right(), middle.height},
  };
  for (const Rect& part : parts) {
    if (!part.IsEmpty()) out.push_back(part);
  }
}

void DamageSet::Add(Rect rect) {
  std::vector<Rect> pending;
  rect = Clamped(rect);
  if (!rect.IsEmpty()) pending.push_back(rect);
  while (!pending.empty()) {
    Rect piece = pending.back();
    pending.pop_back();
    Place(piece, pending);
  }
}

void DamageSet::Place(Rect piece, std::vector<Rect>& pending) {
  for (std::size_t i = 0; i < rects_.size();) {
    const Rect existing = rects_[i];
    if (Covers(existing, piece)) return;
    Rect merged = piece.United(existing);
    if (Touches(existing, piece) && UnionIsCheap(existing, piece) && !CutsAny(merged)) {
      // What the union covers goes; the grown piece may now touch rectangles already passed.
      std::erase_if(rects_, [&](const Rect& r) { return Covers(merged, r); });
      piece = merged;
      i = 0;
      continue;
    }
    if (piece.Intersects(existing)) {
      AddPartsOutside(piece, existing, pending);
      return;
    }
    ++i;
  }
  rects_.push_back(piece);
}

bool DamageSet::CutsAny(const Rect& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const Rect& r) { return rect.Intersects(r) && !Covers(rect, r); });
}

}  // namespace rh::gfx
