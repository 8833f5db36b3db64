#include "platform/audio/sdl/mixer_library.h"

#include <dlfcn.h>
#include <mpg123.h>

namespace rh::audio {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::Load() {
  // Global, so that the MP3 library it brings is found by the program's quiet mpg123_new. The
  // library stays loaded: its audio thread may outlive any object here.
  void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) return std::nullopt;
  MixerLibrary mixer;
  bool found = Find(library, "Mix_Init", mixer.init) && Find(library, "Mix_Quit", mixer.quit) &&
               Find(library, "Mix_OpenAudio", mixer.openAudio) &&
               Find(library, "Mix_CloseAudio", mixer.closeAudio) &&
               Find(library, "Mix_LoadMUS", mixer.loadMusic) &&
               Find(library, "Mix_FreeMusic", mixer.freeMusic) &&
               Find(library, "Mix_PlayMusic", mixer.playMusic) &&
               Find(library, "Mix_HaltMusic", mixer.haltMusic) &&
               Find(library, "Mix_PlayingMusic", mixer.playingMusic) &&
               Find(library, "Mix_GetMusicType", mixer.musicType) &&
               Find(library, "Mix_MusicDuration", mixer.musicDuration);
  if (!found) return std::nullopt;
  return mixer;
}

}  // namespace rh::audio

// SDL_mixer makes its MP3 decoders with mpg123_new and leaves them free to print notes about
// damaged frames on standard error, even for a file that is no MP3 at all. This definition takes
// the place of libmpg123's own for the whole program (the program exports it, and SDL_mixer's
// call binds to it) and makes every decoder quiet. It lives in this file so that every program
// that loads the mixer brings it along.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error) {
  using New = mpg123_handle* (*)(const char*, int*);
  using Param = int (*)(mpg123_handle*, int, long, double);
  static const auto realNew = reinterpret_cast<New>(dlsym(RTLD_NEXT, "mpg123_new"));
  static const auto setParam = reinterpret_cast<Param>(dlsym(RTLD_NEXT, "mpg123_param"));
  if (realNew == nullptr) {
    if (error != nullptr) *error = MPG123_ERR;
    return nullptr;
  }
  mpg123_handle* handle = realNew(decoder, error);
  if (handle != nullptr && setParam != nullptr)
    setParam(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  return handle;
}
