#pragma once

#include <string>

namespace rh::text {

// A font as a window template names it. `face` is the family the template asks for, in GBK
// ("宋体"); `pixelHeight` is the character height in pixels (14 or 16 in the templates).
struct FontRequest {
  std::string face;
  int pixelHeight = 14;
  bool bold = false;
  friend bool operator==(const FontRequest&, const FontRequest&) = default;
};

}  // namespace rh::text
