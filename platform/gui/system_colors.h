#pragma once

#include "platform/gfx/color.h"

namespace rh::gui {

// The colours of the run time's own parts, where a template gives none.
constexpr gfx::Pixel kSystemFace = gfx::MakePixel(0xF0, 0xF0, 0xF0);
constexpr gfx::Pixel kSystemText = gfx::MakePixel(0x00, 0x00, 0x00);
constexpr gfx::Pixel kSystemHighlight = gfx::MakePixel(0x00, 0x78, 0xD7);
constexpr gfx::Pixel kSystemHighlightText = gfx::MakePixel(0xFF, 0xFF, 0xFF);
constexpr gfx::Pixel kSystemFrame = gfx::MakePixel(0x80, 0x80, 0x80);

}  // namespace rh::gui
