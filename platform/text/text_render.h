#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/geometry.h"
#include "platform/text/gbk.h"

namespace rh::text {

// A font as a window template names it. `face` is the family the template asks for, in GBK
// ("宋体"); `pixelHeight` is the character height in pixels (14 or 16 in the templates).
struct FontSpec {
  std::string face;
  int pixelHeight = 14;
  bool bold = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Layout {
  // One line, centred both ways in the box; what does not fit is clipped.
  SingleLineCentred,
  // Broken into lines at CR LF, between CJK characters, at spaces in Latin text, and inside a
  // word longer than the box; each line centred horizontally, lines from the top edge down,
  // cut off at the bottom edge. Empty lines are kept.
  WrappedCentred,
};

// Renders `gbk` laid out in a box of `box` size. The mask has exactly the box's size, so it can
// be drawn at the box's top-left corner in any colour. Results are cached per (text, font,
// layout, size); the returned mask stays valid as long as the caller holds it.
std::shared_ptr<const gfx::AlphaMask> RenderText(std::string_view gbk, const FontSpec& font,
                                                 Layout layout, gfx::Size box);

// The file of the font that `font` resolves to, and its family name: for reports and tests.
struct ResolvedFont {
  std::string file;
  int faceIndex = 0;
  std::string family;
};
ResolvedFont ResolveFont(const FontSpec& font);

}  // namespace rh::text
