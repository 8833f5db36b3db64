#include "platform/audio/mp3/mp3_decoder.h"

#include <cstdio>

#include "platform/audio/mp3/mpg123_library.h"
#include "platform/audio/mp3/sound_output.h"

namespace rh::audio {

sys::Result<std::unique_ptr<Mp3Decoder>> Mp3Decoder::Open(const std::string& path) {
  const Mpg123Library* mpg123 = Mpg123Library::Get();
  if (mpg123 == nullptr) return sys::Error{"libmpg123 cannot be loaded"};
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123->create(nullptr, &error);
  if (handle == nullptr) return sys::Error{"libmpg123 cannot make a decoder"};
  std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder(*mpg123, handle));
  mpg123->param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // One output format whatever the file holds, so that the sound device is opened once.
  mpg123->formatNone(handle);
  mpg123->format(handle, SoundOutput::kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123->open(handle, path.c_str()) != MPG123_OK) return decoder->Failure("mpg123_open");
  long rate = 0;
  int channels = 0, encoding = 0;
  // This looks for the first frame, so a file without one fails here.
  if (mpg123->getFormat(handle, &rate, &channels, &encoding) != MPG123_OK) {
    return decoder->Failure("mpg123_getformat");
  }
  return decoder;
}

Mp3Decoder::~Mp3Decoder() {
  mpg123_.destroy(handle_);
}

std::size_t Mp3Decoder::Read(std::span<std::int16_t> samples) {
  // The format is fixed, so a new one is only ever announced once, with no samples.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::size_t bytes = 0;
    const int result = mpg123_.read(handle_, reinterpret_cast<unsigned char*>(samples.data()),
                                    samples.size_bytes(), &bytes);
    if (bytes > 0 || result != MPG123_NEW_FORMAT) return bytes / sizeof(std::int16_t);
  }
  return 0;
}

bool Mp3Decoder::Rewind() {
  return mpg123_.seek(handle_, 0, SEEK_SET) >= 0;
}

double Mp3Decoder::Seconds() {
  const bool scanned = mpg123_.scan(handle_) == MPG123_OK;
  const off_t frames = mpg123_.length(handle_);
  if (!Rewind() || !scanned || frames < 0) return -1.0;
  return static_cast<double>(frames) / SoundOutput::kRate;
}

sys::Error Mp3Decoder::Failure(const char* call) const {
  return sys::Error{std::string(call) + ": " + mpg123_.strerror(handle_)};
}

}  // namespace rh::audio
