#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/geometry.h"
#include "platform/text/font_lookup.h"
#include "platform/text/font_request.h"
#include "platform/text/gbk.h"
#include "platform/text/layout.h"

namespace rh::text {

// Renders `gbk` laid out in a box of `box` size. The mask has exactly the box's size, so it can
// be drawn at the box's top-left corner in any colour; its `ink` tells which part of it holds
// any coverage. Results are cached per (text, font, layout, size); the returned mask stays valid
// as long as the caller holds it. An empty or absurdly large box gives an empty mask.
std::shared_ptr<const gfx::AlphaMask> RenderText(std::string_view gbk, const FontRequest& font,
                                                 Layout layout, gfx::Size box);

// The advance width of `gbk` set on one line, and the height of a line, in pixels: what a box
// needs to hold the text, without rendering it.
gfx::Size MeasureText(std::string_view gbk, const FontRequest& font);

}  // namespace rh::text
