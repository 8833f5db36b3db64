#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// FreeType reads the font file through these rather than mapping it: a CJK font is tens of
// megabytes, and every page of the mapping that FreeType touches (tables it scans, glyphs it
// loads) would count in the program's memory for as long as the face lives. Read this way, it
// keeps only the tables it holds.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
  // A count of 0 asks only whether `offset` can be reached: 0 means yes.
  if (count == 0) return offset <= stream->size ? 0 : 1;
  const ssize_t read =
      pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  return read > 0 ? static_cast<unsigned long>(read) : 0;
}

void CloseFontFile(FT_Stream stream) {
  close(static_cast<int>(stream->descriptor.value));
  delete stream;
}

// The face in `file` read through ReadFontFile; nothing when it cannot be opened.
FT_Face OpenFace(FT_Library library, const std::string& file, long faceIndex) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) return nullptr;
  if (fstat(fd, &info) != 0 || info.st_size <= 0) {
    close(fd);
    return nullptr;
  }
  auto* stream = new FT_StreamRec{};
  stream->descriptor.value = fd;
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->read = ReadFontFile;
  stream->close = CloseFontFile;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  // FreeType closes the stream, and so frees it, whether the face opens or not.
  FT_Face face = nullptr;
  return FT_Open_Face(library, &args, faceIndex, &face) == 0 ? face : nullptr;
}

}  // namespace

FontFace::FontFace(FT_LibraryRec_* library, const ResolvedFont& font, int pixelHeight, bool bold)
    : pixelHeight_(pixelHeight) {
  FT_Face face = font.file.empty() ? nullptr : OpenFace(library, font.file, font.faceIndex);
  if (face == nullptr) return;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
    FT_Done_Face(face);
    return;
  }
  face_ = face;
  synthesiseBold_ = bold && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
  // A line is as tall as the face's ascent and descent together, without the extra gap that
  // some faces ask for between lines, as the templates' labels set their lines.
  ascender_ = CeilPixels(face->size->metrics.ascender);
  lineHeight_ = ascender_ + CeilPixels(-face->size->metrics.descender);
  if (ascender_ <= 0 || lineHeight_ < pixelHeight) {
    ascender_ = pixelHeight - pixelHeight / 8;
    lineHeight_ = pixelHeight;
  }
}

FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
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
  if (!face_) return glyph;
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
