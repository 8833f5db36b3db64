#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/text/font_face.h"
#include "platform/text/font_file.h"
#include "platform/text/font_lookup.h"

namespace rh::text {

// The FreeType library and every face opened through it, each kept open for the life of the
// library. Each face of a file is opened once, and serves all the sizes and weights asked of it.
// Not thread-safe: the owner serialises the calls.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face of `font` at `pixelHeight`, opened on first use; nullptr when it cannot be opened.
  FontFace* Face(const ResolvedFont& font, int pixelHeight, bool bold);

 private:
  using FileKey = std::pair<std::string, int>;          // file, face index
  using Key = std::tuple<std::string, int, int, bool>;  // file, face index, pixel height, bold

  FT_LibraryRec_* library_ = nullptr;
  std::map<FileKey, FontFile> files_;
  std::map<Key, std::unique_ptr<FontFace>> faces_;
};

}  // namespace rh::text
