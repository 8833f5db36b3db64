#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/sys/result.h"

namespace rh::image {

enum class Format { Bmp, Jpeg, Png, Gif };

// "bmp", "jpeg", "png" or "gif".
const char* FormatName(Format format);

struct Frame {
  gfx::Bitmap bitmap;   // the whole picture as it shows at this frame, already composed
  int delayMs = 0;      // how long the frame stays; 0 for a still picture
  bool opaque = false;  // every pixel opaque, as the format guarantees; false: not known
};

// A decoded picture: one frame, or several for an animated GIF. Every frame has the same size:
// the picture's own, or the size the decode options asked for.
struct Picture {
  std::vector<Frame> frames;
  gfx::Size fileSize;  // the size the file gives, whatever size the frames were kept at
  // Set when the decoder worked around missing or corrupt data, such as a file cut short, whose
  // missing part shows as grey (JPEG) or whose later frames are lost (GIF): what it found.
  std::optional<std::string> damage;
  int Width() const { return frames.empty() ? 0 : frames[0].bitmap.Width(); }
  int Height() const { return frames.empty() ? 0 : frames[0].bitmap.Height(); }
};

// What the bytes hold without decoding the pixels: for reports.
struct PictureInfo {
  Format format;
  int width = 0;
  int height = 0;
  int frames = 1;
  std::optional<std::string> damage;  // as Picture::damage
};

struct DecodeOptions {
  enum class Fit {
    Whole,      // the picture at its own size
    ScaledTo,   // exactly `size`, each row scaled as it is decoded; a JPEG is first reduced by
                // its DCT scaling to the smallest size that is not below `size`
    CroppedTo,  // only the top-left part, at most `size`: what a button draws unscaled
  };
  Fit fit = Fit::Whole;
  gfx::Size size;
  // Only the first frame of an animated picture.
  bool firstFrameOnly = false;
};

// The format the bytes hold, from their first bytes; never from a file name.
std::optional<Format> Sniff(std::span<const std::uint8_t> bytes);

// Decodes any supported picture. Unrecognised, broken or oversized pictures (more than
// gfx::kMaxSide a side or gfx::kMaxPixels in all) give an Error, which the components show as
// "no picture". Checks every size before allocating; never reads outside `bytes`.
sys::Result<Picture> Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});

// Reads the format, the size and the frame count, and checks that the whole picture decodes,
// every frame of it, holding no more than a row of pixels (a GIF's frames are not composed, and
// a JPEG is decoded at its smallest DCT scale).
sys::Result<PictureInfo> Inspect(std::span<const std::uint8_t> bytes);

}  // namespace rh::image
