#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sys/result.h"
#include "tools/export/av_handles.h"

namespace roseheart::exporter {

// A music file decoded as the show's player would play it: `count` times over (-1: without
// end), as stereo samples at 48000 Hz, read a piece at a time so that a long song never sits
// in memory whole.
class MusicSource {
 public:
  // A failure says in a few words why the file does not play: it cannot be opened, holds no
  // sound, or its sound cannot be decoded.
  static rh::sys::Result<std::unique_ptr<MusicSource>> Open(const std::string& path, int count);

  // Fills `out` with the next samples, left and right interleaved. Returns how many values it
  // wrote: all of them, unless the music has ended.
  std::size_t Read(std::span<float> out);

 private:
  MusicSource() = default;
  // Decodes until samples are ready or the music has ended; false then.
  bool DecodeMore();
  bool Restart();

  InputFormat format_;
  CodecContext decoder_;
  Resampler resampler_;
  Packet packet_{av_packet_alloc()};
  Frame decoded_{av_frame_alloc()};
  int streamIndex_ = -1;
  int playsLeft_ = 0;  // after this one; negative: without end
  bool ended_ = false;
  bool soundThisPlay_ = false;  // a play that gives no sound is not started again
  std::vector<float> ready_;    // converted, not yet read
  std::size_t readFrom_ = 0;
};

}  // namespace roseheart::exporter
