/*
 * Opens the PulseAudio stream first and falls back to the default ALSA device only when that
 * yields null.
 */
#include "platform/audio/mp3/sound_output.h"

#include "platform/audio/mp3/alsa_output.h"
#include "platform/audio/mp3/pulse_output.h"

namespace rh::audio {

std::unique_ptr<SoundOutput> OpenSoundOutput() {
  std::unique_ptr<SoundOutput> output = OpenPulseOutput();
  if (!output) output = OpenAlsaOutput();
  return output;
}

}  // namespace rh::audio
