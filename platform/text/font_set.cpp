/*
 * Chooses the glyph for each character of one FontRequest. The resolved primary face draws it,
 * unless it lacks the character and a per-character fallback face has it. Each choice is cached as
 * a pointer into a face that the library owns.
 */
#include "platform/text/font_set.h"

namespace rh::text {
namespace {

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

const Glyph kNothing{};

}  // namespace

FontSet::FontSet(FontLibrary& library, const FontRequest& wanted)
    : library_(library),
      pixelHeight_(wanted.pixelHeight),
      bold_(wanted.bold),
      primary_(library.Face(ResolveFont(wanted), wanted.pixelHeight, wanted.bold)) {}

const Glyph& FontSet::GlyphFor(char32_t c) {
  auto it = chosen_.find(c);
  if (it == chosen_.end()) it = chosen_.emplace(c, &Choose(c)).first;
  return *it->second;
}

const Glyph& FontSet::Choose(char32_t c) {
  // Control characters get the shared empty glyph, and so does every character when no face
  // opened.
  if (IsControl(c) || !primary_) return kNothing;
  if (!primary_->HasGlyph(c)) {
    // The Song faces lack a few symbols, the replacement character among them.
    FontFace* other = library_.Face(ResolveFallbackFont(c), pixelHeight_, bold_);
    if (other && other->HasGlyph(c)) return other->GlyphFor(c);
  }
  return primary_->GlyphFor(c);
}

}  // namespace rh::text
