#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/text/font_face.h"

namespace rh::text {

// The FreeType library and every face opened through it, each kept open for the life of the
// library. Not thread-safe: the owner serialises the calls.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face of `font` at `pixelHeight`, opened on first use; nullptr when it cannot be opened.
  FontFace* Face(const ResolvedFont& font, int pixelHeight, bool bold);

 private:
  using Key = std::tuple<std::string, int, int, bool>;  // file, face index, pixel height, bold

  FT_LibraryRec_* library_ = nullptr;
  std::map<Key, std::unique_ptr<FontFace>> faces_;
};

}  // namespace rh::text
