#pragma once

#include <vector>

#include "platform/gfx/geometry.h"

namespace rh::gfx {

// A set of damaged rectangles. Overlapping or touching rectangles are merged as they come in, so
// the set stays small and no pixel is repainted twice.
class DamageSet {
 public:
  void Add(Rect rect);
  void Clear() { rects_.clear(); }
  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }
  Rect Bounds() const;
  // Keeps only what lies inside `bounds`.
  void ClipTo(Rect bounds);

 private:
  std::vector<Rect> rects_;
};

}  // namespace rh::gfx
