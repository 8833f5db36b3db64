#pragma once

namespace rh::text {

// What a text set on one line takes, in pixels.
struct LineMeasure {
  int width = 0;     // the sum of the characters' advances: the room the line needs
  int inkWidth = 0;  // from the leftmost to the rightmost pixel a rendering of it may cover
  int height = 0;    // the height of a line of the font
  friend bool operator==(const LineMeasure&, const LineMeasure&) = default;
};

}  // namespace rh::text
