#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sys/clock.h"
#include "tools/export/audio_track.h"
#include "tools/export/music_source.h"

namespace roseheart::exporter {

// The video's sound, laid out on the virtual clock: silence until the show starts its music,
// then the music as its player plays it (a new play replacing the one before), cut at the end
// of the video with a fade.
class Soundtrack {
 public:
  static constexpr rh::sys::Millis kFade = 500;

  explicit Soundtrack(AudioTrack& track) : track_(track) {}

  // The show started `music` at virtual time `at`, no earlier than any play before; null for
  // music that does not play, which stops the music before it all the same.
  void Play(rh::sys::Millis at, std::unique_ptr<MusicSource> music);

  // Writes the sound up to `until`, except the last kFade before it: that part waits for the
  // end to be known, since it may have to fade.
  bool WriteUntil(rh::sys::Millis until);
  // Writes the rest up to `end`, fading out over the last kFade (or less, in a shorter video).
  bool Finish(rh::sys::Millis end);

 private:
  struct Entry {
    std::int64_t from = 0;  // sample
    std::unique_ptr<MusicSource> music;
  };
  // Writes samples up to `to`, scaling those from `fadeFrom` on down to 0 at `fadeTo`.
  bool WriteSamples(std::int64_t to, std::int64_t fadeFrom, std::int64_t fadeTo);

  AudioTrack& track_;
  std::vector<Entry> plays_;  // in time order; the first one is playing now
  std::int64_t written_ = 0;
  std::vector<float> chunk_;
};

}  // namespace roseheart::exporter
