#pragma once

#include <unordered_map>

#include "platform/text/font_lookup.h"
#include "platform/text/glyph.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace rh::text {

// One face of a font file at one pixel size, with its rendered glyphs. Not thread-safe: the
// owner serialises the calls.
class FontFace {
 public:
  // Opens face `font.faceIndex` of `font.file`; IsOpen() tells whether that worked. A bold face
  // asked of a font that has none is emboldened here.
  FontFace(FT_LibraryRec_* library, const ResolvedFont& font, int pixelHeight, bool bold);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool IsOpen() const { return face_ != nullptr; }
  bool HasGlyph(char32_t c) const;

  // The rendered glyph of `c`; a character the face lacks gets the face's missing-glyph shape.
  // The reference stays valid as long as the face.
  const Glyph& GlyphFor(char32_t c);

  // Pixels from the top of a line to the baseline, and from one line's top to the next.
  int Ascender() const { return ascender_; }
  int LineHeight() const { return lineHeight_; }

 private:
  Glyph Render(char32_t c) const;

  FT_FaceRec_* face_ = nullptr;
  int pixelHeight_;
  bool synthesiseBold_ = false;
  int ascender_ = 0;
  int lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace rh::text
