#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/sys/result.h"

struct mpg123_handle_struct;

namespace rh::audio {

struct Mpg123Library;

// Decodes an MPEG audio file with libmpg123 to the sound output's format (SoundOutput),
// resampling and doubling a mono channel where the file differs. It is quiet: libmpg123 says
// nothing on standard error about damaged frames or about data that is no MPEG audio.
class Mp3Decoder {
 public:
  // The decoder at the start of the file. An Error, in libmpg123's words, when the library is
  // missing, the file cannot be opened, or no MPEG audio frame is found in it: what the name
  // says does not matter, a file named .mp3 that holds other sound does not decode.
  static sys::Result<std::unique_ptr<Mp3Decoder>> Open(const std::string& path);
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Fills the front of `samples` and returns how many it filled: fewer than asked only at the
  // end of the music, 0 once it has ended (or the rest of the file does not decode).
  std::size_t Read(std::span<std::int16_t> samples);
  // Back to the start of the music; false when the file cannot be read from its start again.
  bool Rewind();
  // The length of the music in seconds, -1 when it cannot be told. Reads the whole file and
  // leaves the decoder at the start.
  double Seconds();

 private:
  Mp3Decoder(const Mpg123Library& mpg123, mpg123_handle_struct* handle)
      : mpg123_(mpg123), handle_(handle) {}
  sys::Error Failure(const char* call) const;

  const Mpg123Library& mpg123_;
  mpg123_handle_struct* handle_;
};

}  // namespace rh::audio
