#pragma once

#include <unordered_map>

#include "platform/text/glyph.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace rh::text {

// One face of a font file at one pixel size, with its rendered glyphs. The faces of one file
// share its FreeType face (a FontFile), each with a size of its own that it makes the active one
// before it reads the face. Not thread-safe: the owner serialises the calls to all of them.
class FontFace {
 public:
  // Sets `face` (null when the file did not open) at `pixelHeight`; IsOpen() tells whether that
  // worked. The face must outlive this. A bold face asked of a font that has none is emboldened
  // here.
  FontFace(FT_FaceRec_* face, int pixelHeight, bool bold);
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
  FT_SizeRec_* size_ = nullptr;
  int pixelHeight_;
  bool synthesiseBold_ = false;
  int ascender_ = 0;
  int lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace rh::text
