#pragma once

namespace rh::text {

// How a text is placed in its box.
enum class Layout {
  // One line, centred both ways in the box; what does not fit is clipped.
  SingleLineCentred,
  // Broken into lines at CR LF, between CJK characters, at spaces in Latin text, and inside a
  // word longer than the box; each line centred horizontally, lines from the top edge down,
  // cut off at the bottom edge. Empty lines are kept.
  WrappedCentred,
};

}  // namespace rh::text
