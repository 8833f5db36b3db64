#pragma once

#include <string>

#include "platform/text/font_request.h"

namespace rh::text {

// The font file that a FontRequest resolves to: a file, the face inside it (a .ttc holds several)
// and the face's family name. An empty file means that no font is installed at all.
struct ResolvedFont {
  std::string file;
  int faceIndex = 0;
  std::string family;
  friend bool operator==(const ResolvedFont&, const ResolvedFont&) = default;
};

// Finds the font for `font` through fontconfig. A family that is installed under the asked name
// is used as it is. Any other name, among them the Song face the templates ask for, gets a Song
// (Ming) face for simplified Chinese, then any face that covers simplified Chinese, then any face
// at all. Results are remembered per (face, bold); safe to call from any thread.
ResolvedFont ResolveFont(const FontRequest& font);

// A face that has a glyph for `c`, for characters the resolved font lacks; an empty file when
// none has. Results are remembered per character; safe to call from any thread.
ResolvedFont ResolveFallbackFont(char32_t c);

}  // namespace rh::text
