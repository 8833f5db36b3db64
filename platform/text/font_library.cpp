#include "platform/text/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace rh::text {

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontLibrary::~FontLibrary() {
  faces_.clear();  // every face goes before the library that made it
  if (library_) FT_Done_FreeType(library_);
}

FontFace* FontLibrary::Face(const ResolvedFont& font, int pixelHeight, bool bold) {
  if (!library_ || font.file.empty()) return nullptr;
  Key key{font.file, font.faceIndex, pixelHeight, bold};
  auto it = faces_.find(key);
  if (it == faces_.end()) {
    // A face that fails to open is remembered too, so that it is not tried again for each text.
    it = faces_.emplace(key, std::make_unique<FontFace>(library_, font, pixelHeight, bold)).first;
  }
  return it->second->IsOpen() ? it->second.get() : nullptr;
}

}  // namespace rh::text
