#pragma once

#include <optional>

struct _Mix_Music;

namespace rh::audio {

// The functions of SDL2_mixer that the player uses, from the library loaded on demand. Linking
// it into the program would load it and its many decoders' libraries (some tens of shared
// libraries) at every start, before the first frame, although the music comes later.
struct MixerLibrary {
  using Music = _Mix_Music;

  // Nothing when the library or one of its functions is missing.
  static std::optional<MixerLibrary> Load();

  int (*init)(int flags) = nullptr;
  void (*quit)() = nullptr;
  int (*openAudio)(int frequency, unsigned short format, int channels, int chunkSize) = nullptr;
  void (*closeAudio)() = nullptr;
  Music* (*loadMusic)(const char* file) = nullptr;
  void (*freeMusic)(Music* music) = nullptr;
  int (*playMusic)(Music* music, int loops) = nullptr;
  int (*haltMusic)() = nullptr;
  int (*playingMusic)() = nullptr;
  int (*musicType)(const Music* music) = nullptr;   // a Mix_MusicType
  double (*musicDuration)(Music* music) = nullptr;  // seconds, or -1 when not known
};

}  // namespace rh::audio
