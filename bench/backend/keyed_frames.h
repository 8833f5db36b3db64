#pragma once

#include "platform/gfx/bitmap.h"
#include "tests/support/test_colors.h"

namespace rh::bench {

// What the climb benchmarks move: a full-screen window mostly of the key colour.

inline constexpr gfx::Pixel kKey = test::kMagenta;
inline constexpr gfx::Pixel kText = 0xFFFFC8C8;
inline constexpr gfx::Pixel kBackground = 0xFF203050;
inline constexpr int kMoves = 500;

// Draws a keyed window's pixels for a screen of the given size.
using KeyedFrame = gfx::Bitmap (*)(gfx::Size);

// Twelve lines of short strokes in the middle of the screen, like the subtitle.
gfx::Bitmap SubtitleLike(gfx::Size size);

// The sample's subtitle window as the show draws it at `size`: the show runs on the headless
// backend with a copy of the sample whose background is one colour that the text never has, and
// every pixel of the screen that is not that colour is the subtitle's.
gfx::Bitmap SampleSubtitle(gfx::Size size);

}  // namespace rh::bench
