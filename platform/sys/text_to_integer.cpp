/*
 * Parses a leading signed decimal from GBK text in two passes. WithAsciiForms first rewrites
 * full-width digits, signs and a few symbols as ASCII. TextToInteger then skips white space, reads
 * one sign and accumulates digits in wrapping 32-bit arithmetic.
 */
#include "platform/sys/text_to_integer.h"

namespace rh::sys {
namespace {

std::string WithAsciiForms(const std::string& text) {
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ascii += text[i];
      continue;
    }
    // A lead byte with no trail byte ends the conversion and is dropped.
    if (i + 1 == text.size()) break;
    auto trail = static_cast<unsigned char>(text[++i]);
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      // This row maps straight onto ASCII: 0xA3 0xB1 gives 0xB1 - 0x80 = 0x31, the digit '1'.
      ascii += static_cast<char>(trail - 0x80);
    } else if (lead == 0xA1 && trail == 0xA1) {
      ascii += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      ascii += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      ascii += '*';
    } else {
      // Other characters keep both bytes, and since they are neither digits nor white space, they
      // stop the scan there.
      ascii += static_cast<char>(lead);
      ascii += static_cast<char>(trail);
    }
  }
  return ascii;
}

bool IsWhiteSpace(char c) {
  // This covers space and \t through \r, that is tab, LF, VT, FF and CR.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::int32_t TextToInteger(const std::string& text) {
  std::string ascii = WithAsciiForms(text.substr(0, text.find('\0')));
  std::size_t at = 0;
  while (at < ascii.size() && IsWhiteSpace(ascii[at])) ++at;
  bool negative = false;
  if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) negative = ascii[at++] == '-';
  // Unsigned arithmetic wraps without undefined behaviour; the conversion back is modular.
  std::uint32_t value = 0;
  while (at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9') {
    value = value * 10u + static_cast<std::uint32_t>(ascii[at++] - '0');
  }
  // Negation is done unsigned. "-2147483648" accumulates 0x80000000, and 0 minus that is itself,
  // giving INT32_MIN; "4294967297" wraps to 1.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace rh::sys
