#pragma once

#include <vector>

#include "platform/gfx/geometry.h"

namespace rh::gfx {

// Appends the parts of `piece` outside `hole` to `out`, at most four disjoint rectangles: bands
// above and below the hole, then the pieces left and right of it between them.
void AddPartsOutside(const Rect& piece, const Rect& hole, std::vector<Rect>& out);

// A set of damaged rectangles, kept disjoint so that no pixel is repainted twice. A rectangle that
// overlaps or touches one already in the set is merged with it when their union covers little
// more than the two do; otherwise only its part outside the other is kept. Two far-apart
// rectangles stay two.
class DamageSet {
 public:
  // Empty rectangles are ignored.
  void Add(Rect rect);
  void Clear() { rects_.clear(); }
  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }

 private:
  // Puts `piece` into the set; parts of it that still need a place go to `pending`.
  void Place(Rect piece, std::vector<Rect>& pending);
  // True when `rect` overlaps a rectangle of the set without covering it. Merging into such a
  // union would hand area already in the set back to be placed again, without end.
  bool CutsAny(const Rect& rect) const;

  std::vector<Rect> rects_;
};

}  // namespace rh::gfx
