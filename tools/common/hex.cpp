/*
 * Spells bytes as hexadecimal by looking up each half-byte in a digit table.
 */
#include "tools/common/hex.h"

namespace roseheart::tools {

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // The unsigned cast keeps bytes above 0x7F from shifting as negative values.
    auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace roseheart::tools
