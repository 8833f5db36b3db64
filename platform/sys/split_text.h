#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rh::sys {

// Cuts a GBK text at every occurrence of `separator`, with no limit on the count unless
// `maxElements` gives one: the scan then stops once that many elements are made, and what
// follows is not looked at.
//
// The text ends at its first zero byte. An empty text gives no element; an empty separator gives
// the whole text as one element. Separators are looked for only at character starts: a byte of
// 0x80 or above begins a two-byte character and is skipped together with the byte after it, so
// a "|" that is the second byte of a character does not separate. Elements between two
// separators may be empty, but a separator at the very end adds no empty element. The scan also
// ends when a lead byte stands last; the bytes from the last separator on still form the last
// element.
std::vector<std::string> SplitText(
    std::string_view text, std::string_view separator,
    std::size_t maxElements = std::numeric_limits<std::size_t>::max());

// The number of elements SplitText gives, without making them.
std::size_t CountSplitElements(std::string_view text, std::string_view separator);

// CountSplitElements(text, "\r\n"), the lines of a text, over a text handed in consecutive
// pieces: a long text need not be held whole to be counted.
class LineCounter {
 public:
  // The next piece, which goes on from where the last one ended.
  void Add(std::string_view piece);
  // The lines of all the pieces added so far, taken as the whole text.
  std::size_t Count() const { return lineEnds_ + (lineOpen_ ? 1 : 0); }

 private:
  std::size_t lineEnds_ = 0;
  bool lineOpen_ = false;   // bytes have come since the last line end
  bool afterCr_ = false;    // the last character was a CR
  bool trailNext_ = false;  // the next byte is the second byte of a character
  bool ended_ = false;      // a zero byte ended the text
};

}  // namespace rh::sys
