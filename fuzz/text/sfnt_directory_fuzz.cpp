#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/text/font_library.h"
#include "platform/text/sfnt_directory.h"

// Any bytes as a font file, the first byte picking the face: the name of the embedded bitmap
// index that is found must be one, and the face must open, or not, and draw without fault with
// that name hidden.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int fd = memfd_create("font", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) __builtin_trap();
  const int face = data[0] % 4;
  if (std::optional<unsigned long> name = rh::text::EmbeddedBitmapIndexName(fd, face)) {
    if (*name + 4 > size - 1 || std::memcmp(data + 1 + *name, "EBLC", 4) != 0) __builtin_trap();
  }
  {
    rh::text::FontLibrary library;
    rh::text::ResolvedFont font{"/proc/self/fd/" + std::to_string(fd), face, ""};
    for (int pixelHeight : {14, 16}) {
      if (rh::text::FontFace* drawn = library.Face(font, pixelHeight, pixelHeight == 16)) {
        drawn->GlyphFor(U'A');
        drawn->GlyphFor(U'\u738b');
      }
    }
  }
  close(fd);
  return 0;
}
