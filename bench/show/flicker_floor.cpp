// flicker_floor - what the show's steady state could cost at least: a minimal Xlib client that
// shows a background picture over the whole screen, then changes one 100x100 picture every
// DELAY ms, as the highlight does, and does nothing else. after_climb.sh measures the show
// against it.
// usage: flicker_floor BACKGROUND PICTURE_A PICTURE_B DELAY_MS

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/image/picture.h"
#include "platform/sys/file_read.h"

namespace {

std::optional<rh::gfx::Bitmap> Load(const char* path, const rh::image::DecodeOptions& options) {
  rh::sys::Result<rh::image::Picture> picture = rh::image::Decode(rh::sys::ReadFile(path), options);
  if (!picture || picture.Value().frames.empty()) return std::nullopt;
  return std::move(picture.Value().frames.front().bitmap);
}

void Put(Display* display, Window window, GC gc, const rh::gfx::Bitmap& bitmap, int x, int y) {
  // Pixels are 0xAARRGGBB words, as a 24-bit TrueColor visual of 32 bits a pixel takes them.
  XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24,
                               ZPixmap, 0, reinterpret_cast<char*>(const_cast<std::uint32_t*>(
                                               bitmap.Data())),
                               static_cast<unsigned>(bitmap.Width()),
                               static_cast<unsigned>(bitmap.Height()), 32, 0);
  XPutImage(display, window, gc, image, 0, 0, x, y, static_cast<unsigned>(bitmap.Width()),
            static_cast<unsigned>(bitmap.Height()));
  image->data = nullptr;  // the bitmap's own
  XDestroyImage(image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: flicker_floor BACKGROUND PICTURE_A PICTURE_B DELAY_MS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  using Fit = rh::image::DecodeOptions::Fit;
  std::optional<rh::gfx::Bitmap> background = Load(argv[1], {Fit::ScaledTo, {width, height}});
  std::optional<rh::gfx::Bitmap> a = Load(argv[2], {Fit::CroppedTo, {100, 100}});
  std::optional<rh::gfx::Bitmap> b = Load(argv[3], {Fit::CroppedTo, {100, 100}});
  const int delayMs = std::max(1, std::atoi(argv[4]));
  if (!background || !a || !b) return 1;

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.event_mask = ExposureMask;
  const Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XMapRaised(display, window);
  XEvent event;
  XWindowEvent(display, window, ExposureMask, &event);
  Put(display, window, gc, *background, 0, 0);

  const int x = width / 2 - 50;
  const int y = height / 2 - 50;
  for (bool lit = false;; lit = !lit) {
    Put(display, window, gc, lit ? *b : *a, x, y);
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  }
}
