#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/sys/result.h"

struct GifFileType;

namespace rh::image {

// Reads a GIF one frame at a time, each composed onto one canvas as browsers do, so that no more
// than the canvas is held whatever the number of frames.
class GifReader {
 public:
  // With `compose` false the frames are decoded and checked but drawn nowhere, and no canvas
  // is made: for counting frames.
  static sys::Result<std::unique_ptr<GifReader>> Open(std::span<const std::uint8_t> bytes,
                                                      bool compose);
  ~GifReader();
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;

  gfx::Size Size() const { return size_; }
  // Reads the next frame onto the canvas. False at the end of the file, or where a frame breaks
  // off: the frames before it are the picture.
  bool Next();
  // The picture as the frame just read shows it.
  const gfx::Bitmap& Canvas() const { return canvas_; }
  // How long the frame just read stays, as the file gives it (see ShownDelayMs).
  int FileDelayMs() const { return delayMs_; }
  // Once Next() has said false: where the file breaks off before its trailer, or nothing when
  // it ends as it should.
  std::optional<std::string> Damage() const;
  // Why the file ended, for a GIF that has no frame at all.
  sys::Error Failure() const;

  // What giflib reads from.
  struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
  };

 private:
  GifReader() = default;
  bool DrawFrame(int transparent);

  Source source_;  // giflib keeps its address: a reader never moves
  GifFileType* gif_ = nullptr;
  gfx::Size size_;
  bool compose_ = true;
  gfx::Bitmap canvas_;
  gfx::Bitmap previous_;  // the canvas before the last frame, when its disposal restores it
  int dispose_ = 0;       // how the last frame leaves the canvas before the next one
  int delayMs_ = 0;
  int framesRead_ = 0;
  bool complete_ = false;  // the trailer was reached
};

// How long an animated frame stays: frames that ask for (almost) no delay play at 100 ms, as
// browsers have long done, since such files were made for them.
int ShownDelayMs(int fileDelayMs);

}  // namespace rh::image
