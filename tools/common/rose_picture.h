#pragma once

#include "platform/gfx/bitmap.h"

namespace roseheart::tools {

// The size the show gives every rose button; a picture of another size is cut or padded.
inline constexpr int kRoseSide = 100;

// True when some pixel is not fully opaque. The show draws such pixels see-through, but they
// still take clicks: only the colour key cuts a rose's shape.
bool HasTransparentPixels(const rh::gfx::Bitmap& bitmap);

// A rose picture ready for the show: `picture` scaled down to fit 100 x 100 keeping its
// proportions (never enlarged), centred on the colour key, with the key in place of every pixel
// that is less than half opaque and the others made opaque.
rh::gfx::Bitmap FitRose(const rh::gfx::Bitmap& picture);

}  // namespace roseheart::tools
