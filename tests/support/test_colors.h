#pragma once

#include "platform/gfx/color.h"

namespace rh::test {

// Plain opaque colours for the tests' pictures and windows, far apart, so that a pixel tells at
// a glance where it came from.
inline constexpr gfx::Pixel kBlack = gfx::MakePixel(0, 0, 0);
inline constexpr gfx::Pixel kWhite = gfx::MakePixel(255, 255, 255);
inline constexpr gfx::Pixel kRed = gfx::MakePixel(255, 0, 0);
inline constexpr gfx::Pixel kGreen = gfx::MakePixel(0, 255, 0);
inline constexpr gfx::Pixel kBlue = gfx::MakePixel(0, 0, 255);
inline constexpr gfx::Pixel kLightGrey = gfx::MakePixel(0xC0, 0xC0, 0xC0);
// The colour the tests key out.
inline constexpr gfx::Pixel kMagenta = gfx::MakePixel(255, 0, 255);

}  // namespace rh::test
