/*
 * Loads libmpg123 at run time and fills a Mpg123Library with its functions, handing it out only
 * when every function was found and initialisation succeeded. Get keeps the result in a
 * function-local static, so loading happens once, on the first call, and every later caller sees
 * the same table or the same null.
 */
#include "platform/audio/mp3/mpg123_library.h"

#include <optional>

#include "platform/audio/mp3/loaded_library.h"

namespace rh::audio {
namespace {

// Gives nothing when the library will not open, any one name is missing, or mpg123_init fails; the
// opened library is never closed.
std::optional<Mpg123Library> Load() {
  void* library = OpenLibrary("libmpg123.so.0");
  if (library == nullptr) return std::nullopt;
  Mpg123Library mpg123;
  decltype(&mpg123_init) init = nullptr;
  const bool found = FindFunction(library, "mpg123_init", init) &&
                     FindFunction(library, "mpg123_new", mpg123.create) &&
                     FindFunction(library, "mpg123_delete", mpg123.destroy) &&
                     FindFunction(library, "mpg123_param", mpg123.param) &&
                     FindFunction(library, "mpg123_format_none", mpg123.formatNone) &&
                     FindFunction(library, "mpg123_format", mpg123.format) &&
                     FindFunction(library, "mpg123_open", mpg123.open) &&
                     FindFunction(library, "mpg123_getformat", mpg123.getFormat) &&
                     FindFunction(library, "mpg123_read", mpg123.read) &&
                     FindFunction(library, "mpg123_seek", mpg123.seek) &&
                     FindFunction(library, "mpg123_scan", mpg123.scan) &&
                     FindFunction(library, "mpg123_length", mpg123.length) &&
                     FindFunction(library, "mpg123_strerror", mpg123.strerror);
  // Older libraries need it once before any decoder; newer ones do nothing in it.
  if (!found || init() != MPG123_OK) return std::nullopt;
  return mpg123;
}

}  // namespace

const Mpg123Library* Mpg123Library::Get() {
  static const std::optional<Mpg123Library> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace rh::audio
