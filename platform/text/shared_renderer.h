#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/geometry.h"
#include "platform/text/font_lookup.h"
#include "platform/text/font_request.h"
#include "platform/text/gbk.h"
#include "platform/text/layout.h"
#include "platform/text/line_measure.h"

namespace rh::text {

// Renders `gbk` laid out in a box of `box` size. The mask stands for the whole box, so it can be
// drawn at the box's top-left corner in any colour, and holds coverage only for its `ink`, the
// part of the box that the glyphs cover. Results are cached per (text, font, layout, size); the
// returned mask stays valid as long as the caller holds it. An empty or absurdly large box gives
// an empty mask.
std::shared_ptr<const gfx::AlphaMask> RenderText(std::string_view gbk, const FontRequest& font,
                                                 Layout layout, gfx::Size box);

// What `gbk` takes set on one line: its advance width, the width of its ink as RenderText draws
// it, and the height of a line, in pixels. Nothing is rendered, so measuring costs no memory.
LineMeasure MeasureText(std::string_view gbk, const FontRequest& font);

}  // namespace rh::text
