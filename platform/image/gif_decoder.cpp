#include "platform/image/gif_decoder.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/image/decode_failure.h"
#include "platform/image/gif_reader.h"
#include "platform/image/row_sink.h"

namespace rh::image {

bool SniffGif(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                               std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

// A frame that breaks off ends the animation with the frames before it; a picture whose first
// frame is broken is no picture.
sys::Result<Picture> DecodeGif(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  sys::Result<std::unique_ptr<GifReader>> opened = GifReader::Open(bytes, true);
  if (!opened) return opened.Failure();
  GifReader& reader = *opened.Value();
  long long keptPixels = 0;
  Picture picture;
  picture.fileSize = reader.Size();
  while (!(options.firstFrameOnly && picture.frames.size() == 1) && reader.Next()) {
    std::optional<RowSink> sink = RowSink::For(reader.Size(), options);
    if (!sink) return TooLarge(reader.Size().width, reader.Size().height);
    sink->PutAll(reader.Canvas());
    std::optional<gfx::Bitmap> frame = sink->Take();
    if (!frame) return Broken(Format::Gif, "rows missing");
    // All frames kept together stay within the pixel limit of one picture.
    keptPixels += static_cast<long long>(frame->Width()) * frame->Height();
    if (keptPixels > gfx::kMaxPixels) {
      return sys::Error{"too large: more than " + std::to_string(gfx::kMaxPixels) +
                        " pixels in all frames"};
    }
    picture.frames.push_back({std::move(*frame), reader.FileDelayMs(), false});
  }
  if (picture.frames.empty()) return reader.Failure();
  if (!options.firstFrameOnly) picture.damage = reader.Damage();
  if (picture.frames.size() == 1) {
    picture.frames[0].delayMs = 0;
  } else {
    for (Frame& frame : picture.frames) frame.delayMs = ShownDelayMs(frame.delayMs);
  }
  return picture;
}

}  // namespace rh::image
