#pragma once

#include <cstdint>
#include <string>

namespace rh::sys {

// The leading decimal number of a GBK text, as a signed 32-bit integer.
//
// Full-width forms count as their ASCII forms first: 0xA3 followed by 0xA1..0xFE is that byte
// less 0x80 (digits, signs, letters), 0xA1 0xA1 a space, 0xA1 0xAB "~", 0xA1 0xEE and 0xA1 0xEF
// "*"; a lead byte standing last is dropped. Then leading white space is skipped, one "+" or "-"
// taken, and the digits that follow accumulated in 32-bit two's complement, wrapping on
// overflow. No digit gives 0; there is no hexadecimal or octal form. The text ends at its first
// zero byte.
std::int32_t TextToInteger(const std::string& text);

}  // namespace rh::sys
