#include "platform/audio/sdl/mixer_library.h"

#include <dlfcn.h>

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
