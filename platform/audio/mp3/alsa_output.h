#pragma once

#include <memory>

#include "platform/audio/mp3/sound_output.h"

namespace rh::audio {

// An ALSA device, the default one unless named; null when libasound is missing or the device cannot
// be opened (no sound card, or one that another program holds).
std::unique_ptr<SoundOutput> OpenAlsaOutput(const char* device = "default");

}  // namespace rh::audio
