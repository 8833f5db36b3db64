#include "platform/audio/sdl/music_probe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/sdl/mixer_library.h"

namespace rh::audio {
namespace {

const char* TypeName(int type) {
  switch (type) {
    case MUS_MP3:
      return "MP3";
    case MUS_OGG:
      return "OGG";
    case MUS_WAV:
      return "WAV";
    case MUS_FLAC:
      return "FLAC";
    case MUS_OPUS:
      return "OPUS";
    case MUS_MOD:
      return "MOD";
    case MUS_MID:
      return "MIDI";
    default:
      return "other";
  }
}

}  // namespace

sys::Result<MusicFacts> ProbeMusic(const std::string& path) {
  std::optional<MixerLibrary> mixer = MixerLibrary::Load();
  if (!mixer) return sys::Error{"SDL_mixer cannot be loaded: the show would play nothing"};
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return sys::Error{SDL_GetError()};
  mixer->init(MIX_INIT_MP3);
  sys::Result<MusicFacts> facts = sys::Error{""};
  // The same format as the player's, so that the same decoders are chosen; a small buffer,
  // since closing the silent device waits for the one it is playing.
  if (mixer->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    facts = sys::Error{SDL_GetError()};
  } else if (MixerLibrary::Music* music = mixer->loadMusic(path.c_str())) {
    facts = MusicFacts{TypeName(mixer->musicType(music)), mixer->musicDuration(music)};
    mixer->freeMusic(music);
    mixer->closeAudio();
  } else {
    facts = sys::Error{SDL_GetError()};
    mixer->closeAudio();
  }
  mixer->quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return facts;
}

}  // namespace rh::audio
