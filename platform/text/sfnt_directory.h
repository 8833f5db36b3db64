#pragma once

#include <optional>

namespace rh::text {

// Where the table directory of face `faceIndex` of the font file `fd` holds the name of the
// face's embedded bitmap index (its EBLC table), as an offset into the file: only for a TrueType
// or OpenType face that has outlines too (a glyf, CFF or CFF2 table), since the glyphs are drawn
// from those. Nothing for any other file or face, or one whose directory cannot be read whole.
std::optional<unsigned long> EmbeddedBitmapIndexName(int fd, long faceIndex);

}  // namespace rh::text
