#pragma once

#include <string>

#include "platform/audio/music.h"

namespace rh::audio {

// Plays nothing: for runs without sound (tests, previews, machines without an audio device).
// What the program asked to play is reported to the GUI run time's observer, not kept here.
class NullMusicPlayer : public MusicPlayer {
 public:
  void Play(const std::string& /*path*/, int /*count*/) override {}
  void Stop() override {}
};

}  // namespace rh::audio
