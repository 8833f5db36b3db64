#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace rh::text {
namespace {

int CeilPixels(FT_Pos v) {
  return static_cast<int>((v + 63) >> 6);
}
int RoundPixels(FT_Pos v) {
  return static_cast<int>((v + 32) >> 6);
}

// Cuts the rows and columns without coverage off the glyph's edges. Glyphs then cost nothing
// to draw where they are empty, and a text's ink is exactly the union of its glyphs.
void TrimToInk(Glyph& glyph) {
  int left = glyph.width, right = -1, top = glyph.height, bottom = -1;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    glyph.width = glyph.height = 0;
    glyph.coverage.clear();
    return;
  }
  int width = right - left + 1, height = bottom - top + 1;
  std::vector<std::uint8_t> trimmed(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(trimmed.data() + static_cast<std::size_t>(y) * width,
                glyph.coverage.data() + static_cast<std::size_t>(y + top) * glyph.width + left,
                static_cast<std::size_t>(width));
  }
  glyph.left += left;
  glyph.top -= top;
  glyph.width = width;
  glyph.height = height;
  glyph.coverage = std::move(trimmed);
}

}  // namespace

FontFace::FontFace(FT_FaceRec_* face, int pixelHeight, bool bold) : pixelHeight_(pixelHeight) {
  FT_Size size = nullptr;
  if (face == nullptr || FT_New_Size(face, &size) != 0) return;
  if (FT_Activate_Size(size) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
    FT_Done_Size(size);
    return;
  }
  face_ = face;
  size_ = size;
  synthesiseBold_ = bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  // A line is as tall as the face's ascent and descent together, without the extra gap that
  // some faces ask for between lines, as the templates' labels set their lines.
  ascender_ = CeilPixels(size->metrics.ascender);
  lineHeight_ = ascender_ + CeilPixels(-size->metrics.descender);
  if (ascender_ <= 0 || lineHeight_ < pixelHeight) {
    ascender_ = pixelHeight - pixelHeight / 8;
    lineHeight_ = pixelHeight;
  }
}

FontFace::~FontFace() {
  if (size_) FT_Done_Size(size_);
}

bool FontFace::HasGlyph(char32_t c) const {
  return face_ && FT_Get_Char_Index(face_, c) != 0;
}

const Glyph& FontFace::GlyphFor(char32_t c) {
  auto it = glyphs_.find(c);
  if (it == glyphs_.end()) it = glyphs_.emplace(c, Render(c)).first;
  return it->second;
}

Glyph FontFace::Render(char32_t c) const {
  Glyph glyph;
  // The face draws at whichever of its sizes is active, and the other sizes of the file may
  // have drawn since this one last did.
  if (!face_ || FT_Activate_Size(size_) != 0) return glyph;
  // Embedded bitmaps are one bit deep; the outlines give smooth edges at every size.
  if (FT_Load_Char(face_, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  FT_Pos advance = slot->advance.x;
  if (synthesiseBold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Widen the strokes sideways by about a sixteenth of the size, at least a pixel, and the
    // advance with them, so that emboldened text keeps its spacing.
    FT_Pos strength = std::max<FT_Pos>(64, pixelHeight_ * 4);
    FT_Outline_EmboldenXY(&slot->outline, strength, 0);
    advance += strength;
  }
  glyph.advance = RoundPixels(advance);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch < 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    std::memcpy(glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width,
                bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch,
                static_cast<std::size_t>(glyph.width));
  }
  TrimToInk(glyph);
  return glyph;
}

}  // namespace rh::text
