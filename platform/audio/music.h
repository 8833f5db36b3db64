#pragma once

#include <memory>
#include <string>

namespace rh::audio {

// Plays one music file in the background.
class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;
  // Stops any earlier playback, then plays the file at `path` (a Linux path) `count` times;
  // -1 loops without end. Returns at once. A missing or undecodable file, or no audio device,
  // plays nothing and reports nothing.
  virtual void Play(const std::string& path, int count) = 0;
  virtual void Stop() = 0;
};

}  // namespace rh::audio
