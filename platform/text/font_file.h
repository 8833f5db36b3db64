#pragma once

#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace rh::text {

// One face of a font file, opened once for every size and weight drawn from it: FreeType copies
// some of a face's tables into memory when it opens it (for a CJK face, the glyph locations and
// the character map alone are 200 KB), so each FontFace of the face holds only its own size.
// Not thread-safe: the owner serialises the calls.
class FontFile {
 public:
  // Opens face `faceIndex` of `file` with its Unicode character map; Face() is null when that
  // did not work.
  FontFile(FT_LibraryRec_* library, const std::string& file, int faceIndex);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  // The face, or null; it lives as long as this FontFile.
  FT_FaceRec_* Face() const { return face_; }

 private:
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace rh::text
