#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace rh::text {

// One line of laid-out text: the characters [begin, end) of the text, and their width in pixels
// without the spaces at the line's end.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  int width = 0;
  friend bool operator==(const LineSpan&, const LineSpan&) = default;
};

// Breaks `text` into at most `maxLines` lines no wider than `maxWidth` pixels; `advances[i]` is
// the advance of `text[i]`.
//
// A line ends at CR LF, and also at a lone CR or LF, since a text written elsewhere may end its
// lines so. Inside a paragraph a line may end after a space, and before or after a CJK character
// (but not before closing punctuation such as "，" or after opening punctuation such as "（").
// The spaces where a line breaks are dropped; a word wider than the whole line is broken between
// two characters. Every line holds at least one character, so any width makes progress. Empty
// paragraphs stay as empty lines.
std::vector<LineSpan> WrapLines(std::u32string_view text, std::span<const int> advances,
                                int maxWidth, std::size_t maxLines);

}  // namespace rh::text
