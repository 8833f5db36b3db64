#pragma once

#include <string>

#include "platform/sys/result.h"

namespace rh::audio {

// What the player makes of a music file.
struct MusicFacts {
  std::string format;     // "MP3", "OGG", "WAV", "FLAC", ...
  double seconds = -1.0;  // the length; -1 when the decoder does not know it
};

// Loads the file at `path` (a Linux path) with SDL_mixer as the player does, on SDL's silent
// "dummy" audio driver, so that no sound card is needed and nothing is heard. An Error, in the
// mixer's words, when the player would play nothing. Call it only in a program that plays
// nothing else: it sets the audio driver for the whole process.
sys::Result<MusicFacts> ProbeMusic(const std::string& path);

}  // namespace rh::audio
