#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backend/sdl/x11_calls.h"
#include "platform/gfx/bitmap.h"

namespace rh::backend {

// Puts pixels into X11 windows through one buffer of a fixed size, shared with the X server
// (MIT-SHM) where the server runs on this machine, so that pixels reach the screen without
// travelling through the connection. Puts take their room in the buffer one after the other, so
// that one need not wait for the server to have read the last; a put that would not fit goes to
// the buffer's start again. Larger areas go over band by band. A remote server is sent the
// pixels in the requests.
class X11Image {
 public:
  // Nothing when no buffer can be made.
  static std::unique_ptr<X11Image> Create(_XDisplay* display);
  ~X11Image();
  X11Image(const X11Image&) = delete;
  X11Image& operator=(const X11Image&) = delete;

  // Copies `area` of `pixels` (whose top-left pixel lies at `origin` of the window) into
  // `window`. Returns once the requests are sent to the server, which draws them in order with
  // the connection's other requests; `pixels` may change at once.
  void Put(X11Window window, const gfx::Bitmap& pixels, gfx::Point origin, gfx::Rect area);

  // What the window shows now (ARGB, opaque); nothing when the server cannot give it.
  static std::optional<gfx::Bitmap> Read(X11Window window, gfx::Size size);

 private:
  struct Buffer;
  explicit X11Image(std::unique_ptr<Buffer> buffer);
  // Puts `band`, already in the buffer where the image's data points, at `at` of the window.
  void PutBand(X11Window window, gfx::Size band, gfx::Point at);

  std::unique_ptr<Buffer> buffer_;
};

}  // namespace rh::backend
