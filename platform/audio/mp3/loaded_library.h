#pragma once

#include <dlfcn.h>

namespace rh::audio {

// Opens a shared library that the program does not link, for good: the functions found in it
// may be in use on the audio thread until the process ends. Null when it is not installed.
inline void* OpenLibrary(const char* soname) {
  return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

// Sets `function` to the function `name` of `library`; false when the library has none.
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace rh::audio
