#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/image/gif_reader.h"
#include "platform/image/picture.h"
#include "platform/sys/bytes.h"

namespace rh::image {

// A picture at exactly the size it shows at, played frame by frame; a still picture is one frame
// that never changes. An animated GIF keeps its file bytes and one composed canvas, and decodes
// each frame when it is due, as browsers do. While the frames of the first pass fit in the
// budget they are kept, and later passes show them without decoding again.
class Animation {
 public:
  // Nothing for bytes that hold no picture, or an empty size.
  static std::unique_ptr<Animation> Open(const sys::Bytes& bytes, gfx::Size size,
                                         std::size_t budgetBytes);

  // The frame on show; its delayMs is how long it stays.
  const Frame& Current() const { return complete_ ? frames_[index_] : current_; }
  // More than one frame.
  bool Animated() const { return animated_; }
  // Shows the next frame, the first again after the last.
  void Advance();

 private:
  Animation() = default;
  // Decodes the next frame of this pass into `frame`; false at the end of the pass.
  bool Read(Frame& frame);
  bool Restart();

  sys::Bytes bytes_;
  gfx::Size size_;
  std::size_t budgetBytes_ = 0;
  std::unique_ptr<GifReader> reader_;
  Frame current_;
  std::optional<Frame> next_;  // the second frame, read ahead to tell an animation from a still
  bool animated_ = false;
  bool firstPass_ = true;
  bool keeping_ = true;    // the first pass's frames still fit in the budget
  bool complete_ = false;  // every frame is kept: no more decoding
  std::vector<Frame> frames_;
  std::size_t keptBytes_ = 0;
  std::size_t index_ = 0;
};

}  // namespace rh::image
