#pragma once

#include <string>

#include "platform/sys/result.h"

namespace rh::audio {

// What the player makes of a music file.
struct MusicFacts {
  std::string format;     // "MP3": the player decodes MPEG audio only
  double seconds = -1.0;  // the length; -1 when the decoder cannot tell it
};

// Opens the file at `path` (a Linux path) with the player's own decoder, as the player does,
// without a sound device. An Error, in the decoder's words, when the player would play nothing.
sys::Result<MusicFacts> ProbeMusic(const std::string& path);

}  // namespace rh::audio
