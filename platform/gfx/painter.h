#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/bitmap.h"

namespace rh::gfx {

// Draws into a bitmap through a clip rectangle and a translation, both kept on a save/restore
// stack, so that a component paints in its own local coordinates only.
class Painter {
 public:
  explicit Painter(Bitmap& target);

  void Save();
  void Restore();
  // Moves the origin by (dx, dy) in the current coordinates.
  void Translate(int dx, int dy);
  // Narrows the clip to `rect`, given in the current coordinates.
  void ClipTo(Rect rect);
  // The clip in the current coordinates; empty when nothing can be drawn.
  Rect ClipRect() const;

  // Writes `color` as it is (no blending) into every pixel of `rect`.
  void FillRect(Rect rect, Pixel color);
  // Copies `source` with its top-left corner at `at`. Pixels whose colour equals `key` are
  // skipped (alpha is not compared); pixels with partial alpha are blended over what is there,
  // fully transparent ones are skipped.
  void DrawBitmap(Point at, const Bitmap& source, std::optional<Pixel> key = std::nullopt);
  // Copies `source` as it is, alpha and all, with its top-left corner at `at`: for a source known
  // to be opaque, whose rows DrawBitmap would check first.
  void CopyBitmap(Point at, const Bitmap& source);
  // Blends `color` through `mask`, the mask's top-left corner at `at`. A mask whose coverage
  // holds fewer than width * height values draws nothing.
  void DrawMask(Point at, const AlphaMask& mask, Pixel color);

 private:
  // Calls op(target row, source row, width) for each row of `source` drawn at `at` that the clip
  // lets through, cut to it.
  template <typename RowOp>
  void ForEachRow(Point at, const Bitmap& source, RowOp op);

  struct State {
    // Wide, so that no sequence of translations overflows.
    long long dx = 0;
    long long dy = 0;
    Rect clip;  // in target coordinates
  };
  // `rect`, relative to `at` in the current coordinates, in target coordinates and cut to the
  // clip.
  Rect ToTarget(Point at, Rect rect) const;

  Bitmap& target_;
  State state_;
  std::vector<State> stack_;
};

}  // namespace rh::gfx
