#pragma once

#include <string>
#include <string_view>

namespace rh::text {

// Converts GBK (code page 936) bytes to Unicode. Bytes 0x00-0x7F are ASCII and 0x80 is the euro
// sign; a lead byte 0x81-0xFE takes the next byte as its trail. A byte that starts no character,
// a lead byte whose trail is invalid and a lead byte at the very end each give one U+FFFD, and
// decoding goes on at the byte after the bad one, so an ASCII byte after a lone lead survives.
std::u32string GbkToUnicode(std::string_view gbk);

// The same conversion, encoded as UTF-8: for tools, logs and test messages.
std::string GbkToUtf8(std::string_view gbk);

// Appends `c` (up to U+10FFFF) to `out` as UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// Appends the GBK bytes of `c` to `out`, the inverse of GbkToUnicode; false, with nothing
// appended, when code page 936 has no form for `c`. U+0000 has none either, since a reader of the
// bytes would end the text there.
bool AppendGbk(char32_t c, std::string& out);

}  // namespace rh::text
