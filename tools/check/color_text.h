#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace roseheart::check {

// A colour in the show's form, 0x00BBGGRR, as a web page writes it: "#RRGGBB".
inline std::string ColorAsRgb(std::int32_t color) {
  const auto value = static_cast<std::uint32_t>(color);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", value & 0xFF, (value >> 8) & 0xFF,
                (value >> 16) & 0xFF);
  return text;
}

}  // namespace roseheart::check
