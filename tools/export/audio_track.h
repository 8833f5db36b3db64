#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/export/encoded_stream.h"
#include "tools/export/encoder_settings.h"

namespace roseheart::exporter {

// The sound stream: stereo samples at kSampleRate in, encoded as `settings` say.
class AudioTrack {
 public:
  static constexpr int kSampleRate = 48000;  // what Opus takes, and AAC's usual rate
  static constexpr int kChannels = 2;

  explicit AudioTrack(OutputFile& file) : stream_(file) {}

  // A failure: Failure() says why.
  bool Open(const EncoderSettings& settings);

  // Adds samples, left and right interleaved, each from -1 to 1.
  bool Add(std::span<const float> interleaved);
  // Encodes what is left and drains the encoder.
  bool Finish();

  const std::string& Failure() const { return stream_.Failure(); }

 private:
  bool SendFrame(int samples);

  EncodedStream stream_;
  Frame frame_{av_frame_alloc()};
  std::vector<float> pending_;  // interleaved, less than one encoder frame after each Add
  std::int64_t next_ = 0;       // the first sample of the next frame
};

}  // namespace roseheart::exporter
