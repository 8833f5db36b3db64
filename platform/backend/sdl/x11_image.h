#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backend/sdl/x11_calls.h"
#include "platform/gfx/bitmap.h"

namespace rh::backend {

// Puts pixels into X11 windows through one buffer of a fixed size, shared with the X server
// (MIT-SHM) where the server runs on this machine, so that a band of pixels reaches the screen
// without travelling through the connection; a small area travels in its request all the same,
// which spares the server a round trip. Larger areas go over band by band.
class X11Image {
 public:
  // Nothing when no buffer can be made.
  static std::unique_ptr<X11Image> Create(_XDisplay* display);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  // Copies `area` of `pixels` (whose top-left pixel lies at `origin` of the window) into
  // `window`. Returns once the server has drawn it; `pixels` may change at once.
  void Put(X11Window window, const gfx::Bitmap& pixels, gfx::Point origin, gfx::Rect area);

  // What the window shows now (ARGB, opaque); nothing when the server cannot give it.
  static std::optional<gfx::Bitmap> Read(X11Window window, gfx::Size size);

 private:
  struct Buffer;
  explicit X11Image(std::unique_ptr<Buffer> buffer);
  // Puts `band`, already in the buffer's first rows, at `at` of the window.
  void PutBand(X11Window window, gfx::Size band, gfx::Point at);

  std::unique_ptr<Buffer> buffer_;
};

}  // namespace rh::backend
