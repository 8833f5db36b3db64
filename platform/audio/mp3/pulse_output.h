#pragma once

#include <memory>

#include "platform/audio/mp3/sound_output.h"

namespace rh::audio {

// A playback stream on the PulseAudio server through its simple API; null when libpulse-simple
// is missing or no server answers.
std::unique_ptr<SoundOutput> OpenPulseOutput();

}  // namespace rh::audio
