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

  void FillRect(Rect rect, Pixel color);
  // Copies `source` with its top-left corner at `at`. Pixels whose colour equals `key` are
  // skipped; pixels with partial alpha are blended over what is there.
  void DrawBitmap(Point at, const Bitmap& source, std::optional<Pixel> key = std::nullopt);
  // Blends `color` through `mask`, the mask's top-left corner at `at`.
  void DrawMask(Point at, const AlphaMask& mask, Pixel color);

  Bitmap& Target() { return target_; }

 private:
  struct State {
    int dx = 0;
    int dy = 0;
    Rect clip;  // in target coordinates
  };
  Bitmap& target_;
  State state_;
  std::vector<State> stack_;
};

}  // namespace rh::gfx
