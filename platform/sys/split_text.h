#pragma once

#include <string>
#include <vector>

namespace rh::sys {

// Cuts a GBK text at every occurrence of `separator`, with no limit on the count.
//
// The text ends at its first zero byte. An empty text gives no element; an empty separator gives
// the whole text as one element. Separators are looked for only at character starts: a byte of
// 0x80 or above begins a two-byte character and is skipped together with the byte after it, so
// a "|" that is the second byte of a character does not separate. Elements between two
// separators may be empty, but a separator at the very end adds no empty element. The scan also
// ends when a lead byte stands last; the bytes from the last separator on still form the last
// element.
std::vector<std::string> SplitText(const std::string& text, const std::string& separator);

}  // namespace rh::sys
