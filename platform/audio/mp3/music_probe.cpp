/*
 * Opens the file with Mp3Decoder, passing on its error, and reports MP3 with the decoder's length
 * in seconds.
 */
#include "platform/audio/mp3/music_probe.h"

#include <memory>

#include "platform/audio/mp3/mp3_decoder.h"

namespace rh::audio {

sys::Result<MusicFacts> ProbeMusic(const std::string& path) {
  sys::Result<std::unique_ptr<Mp3Decoder>> decoder = Mp3Decoder::Open(path);
  if (!decoder) return decoder.Failure();
  return MusicFacts{"MP3", decoder.Value()->Seconds()};
}

}  // namespace rh::audio
