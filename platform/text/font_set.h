#pragma once

#include <unordered_map>

#include "platform/text/font_library.h"
#include "platform/text/font_request.h"

namespace rh::text {

// The faces that draw one FontRequest: the face it resolves to, and for each character that face
// lacks, a face that has it. Lines take their measures from the first face alone. Not
// thread-safe: the owner serialises the calls.
class FontSet {
 public:
  FontSet(FontLibrary& library, const FontRequest& wanted);

  // False when no font could be opened at all; nothing is drawn then.
  bool IsUsable() const { return primary_ != nullptr; }

  // The glyph that draws `c`. Control characters draw nothing and take no room. Valid as long
  // as the library.
  const Glyph& GlyphFor(char32_t c);

  int Ascender() const { return primary_->Ascender(); }
  int LineHeight() const { return primary_->LineHeight(); }

 private:
  const Glyph& Choose(char32_t c);

  FontLibrary& library_;
  int pixelHeight_;
  bool bold_;
  FontFace* primary_;
  std::unordered_map<char32_t, const Glyph*> chosen_;
};

}  // namespace rh::text
