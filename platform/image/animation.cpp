#include "platform/image/animation.h"

#include <utility>

#include "platform/image/gif_decoder.h"
#include "platform/image/row_sink.h"

namespace rh::image {

std::unique_ptr<Animation> Animation::Open(const sys::Bytes& bytes, gfx::Size size,
                                           std::size_t budgetBytes) {
  if (bytes.empty() || size.width <= 0 || size.height <= 0) return nullptr;
  std::unique_ptr<Animation> animation(new Animation());
  Animation& a = *animation;
  a.size_ = size;
  if (!SniffGif(bytes)) {
    sys::Result<Picture> still = Decode(bytes, {DecodeOptions::Fit::ScaledTo, size});
    if (!still || still.Value().frames.empty()) return nullptr;
    a.current_ = std::move(still.Value().frames.front());
    return animation;
  }
  a.bytes_ = bytes;
  a.budgetBytes_ = budgetBytes;
  if (!a.Restart() || !a.Read(a.current_)) return nullptr;
  Frame second;
  a.animated_ = a.Read(second);
  if (!a.animated_) {
    // A GIF of one frame is a still picture: the reader and the bytes are not needed again.
    a.current_.delayMs = 0;
    a.reader_.reset();
    a.bytes_ = {};
    a.frames_.clear();
    return animation;
  }
  a.next_ = std::move(second);
  return animation;
}

bool Animation::Restart() {
  sys::Result<std::unique_ptr<GifReader>> opened = GifReader::Open(bytes_, true);
  if (!opened) return false;
  reader_ = std::move(opened.Value());
  return true;
}

bool Animation::Read(Frame& frame) {
  if (!reader_->Next()) return false;
  // The frame it replaces lends its memory: a long animation allocates no bitmap per frame.
  std::optional<RowSink> sink = RowSink::For(
      reader_->Size(), {DecodeOptions::Fit::ScaledTo, size_}, std::move(frame.bitmap));
  if (!sink) return false;
  sink->PutAll(reader_->Canvas());
  std::optional<gfx::Bitmap> bitmap = sink->Take();
  if (!bitmap) return false;
  frame = {std::move(*bitmap), ShownDelayMs(reader_->FileDelayMs()), false};
  if (firstPass_ && keeping_) {
    keptBytes_ += frame.bitmap.ByteSize();
    if (keptBytes_ <= budgetBytes_) {
      frames_.push_back(frame);
    } else {
      keeping_ = false;
      frames_ = {};
    }
  }
  return true;
}

void Animation::Advance() {
  if (!animated_) return;
  if (complete_) {
    index_ = (index_ + 1) % frames_.size();
    return;
  }
  if (next_) {
    current_ = std::move(*next_);
    next_.reset();
    return;
  }
  if (Read(current_)) return;
  // The end of a pass, or a frame that breaks off: the frames before it are the animation.
  if (firstPass_ && keeping_) {
    complete_ = true;
    index_ = 0;
    reader_.reset();
    bytes_ = {};
    current_ = {};
    return;
  }
  firstPass_ = false;
  if (!Restart() || !Read(current_)) animated_ = false;
}

}  // namespace rh::image
