#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace rh::audio {

// Where decoded music is heard: a sound server or a sound card, taking interleaved 16-bit
// stereo samples (left, then right) at 44.1 kHz, the rate MP3 music nearly always has.
class SoundOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Closes the device; what is queued and not yet heard is dropped.
  virtual ~SoundOutput() = default;
  // Queues the samples after those written before. Blocks while the device's buffer is full,
  // that is for about as long as the samples play. False once the device is lost.
  virtual bool Write(std::span<const std::int16_t> samples) = 0;
  // Drops what is queued and not yet heard, so that the music stops at once rather than after
  // the buffer has played out.
  virtual void Discard() = 0;
};

// The sound server (PulseAudio, or a server that speaks its protocol) when one answers, else
// the default ALSA device; null when there is neither. Prints nothing either way.
std::unique_ptr<SoundOutput> OpenSoundOutput();

}  // namespace rh::audio
