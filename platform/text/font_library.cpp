#include "platform/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace rh::text {

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontLibrary::~FontLibrary() {
  // Every size goes before the face it belongs to, and every face before the library.
  faces_.clear();
  files_.clear();
  if (library_) FT_Done_FreeType(library_);
}

FontFace* FontLibrary::Face(const ResolvedFont& font, int pixelHeight, bool bold) {
  if (!library_ || font.file.empty()) return nullptr;
  Key key{font.file, font.faceIndex, pixelHeight, bold};
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    // A face that fails to open is remembered too, so that it is not tried again for each text.
    // The file's face is opened with the first of its sizes, and kept for all of them.
    const FontFile& file =
        files_.try_emplace(FileKey{font.file, font.faceIndex}, library_, font.file, font.faceIndex)
            .first->second;
    it = faces_.emplace(key, std::make_unique<FontFace>(file.Face(), pixelHeight, bold)).first;
  }
  return it->second->IsOpen() ? it->second.get() : nullptr;
}

}  // namespace rh::text
