#pragma once

#include <cstdint>

#include "platform/gfx/bitmap.h"
#include "tools/export/encoded_stream.h"
#include "tools/export/encoder_settings.h"

namespace roseheart::exporter {

// The video stream: composed screens in, BT.709 limited-range 4:2:0 frames out, one per frame
// time, encoded as `settings` say.
class VideoTrack {
 public:
  explicit VideoTrack(OutputFile& file) : stream_(file) {}

  // A failure: Failure() says why.
  bool Open(const EncoderSettings& settings, rh::gfx::Size screen, int fps);

  // Converts `screen` into the picture that the next frames show.
  bool Convert(const rh::gfx::Bitmap& screen);
  // Adds the next frame, showing the picture last converted: a screen that did not change is
  // encoded again without converting it again.
  bool Add();
  // Drains the encoder.
  bool Finish() { return stream_.Send(nullptr); }

  std::int64_t FramesAdded() const { return next_; }
  const std::string& Failure() const { return stream_.Failure(); }

 private:
  EncodedStream stream_;
  Scaler converter_;
  Frame frame_{av_frame_alloc()};
  std::int64_t next_ = 0;
};

}  // namespace roseheart::exporter
