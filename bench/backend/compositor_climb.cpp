// compositor_climb - the subtitle's climb as a minimal Xlib client makes it, in either of the two
// ways a colour-keyed window can be made, to weigh them against each other under a compositing
// manager (compositor_climb.sh):
//   shaped  a window of the screen's depth whose bounding and input shapes are its pixels that
//           are not the key colour, as our backend makes it;
//   argb    a 32-bit window whose key pixels are fully transparent, with the same input shape
//           and no bounding shape; a compositing manager blends it over what lies below.
// Both show the sample's subtitle over a plain full-screen window and climb MOVES pixels from
// the screen's middle, one every INTERVAL ms. Then the program prints "climbed" and holds its
// windows for HOLD ms, so that the screen can be taken.
// usage: compositor_climb shaped|argb MOVES INTERVAL_MS HOLD_MS
// Needs a display; the argb way needs a 32-bit TrueColor visual.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/backend/keyed_frames.h"
#include "platform/gfx/shape.h"

// Last: Xlib's macros would clash with the names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

using rh::bench::kKey;

std::vector<XRectangle> ShapeOf(const rh::gfx::Bitmap& frame) {
  std::vector<XRectangle> shape;
  for (const rh::gfx::Rect& r : rh::gfx::OpaqueRects(frame, kKey, frame.Bounds())) {
    shape.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                     static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)});
  }
  return shape;
}

// `frame` as the window's visual takes it: 0xAARRGGBB words, the key colour fully transparent
// (and so, premultiplied, all zero) where the window has an alpha channel.
std::vector<std::uint32_t> PixelsOf(const rh::gfx::Bitmap& frame, bool alpha) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.Width()) * frame.Height());
  std::size_t i = 0;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x, ++i) {
      const rh::gfx::Pixel p = frame.At(x, y);
      pixels[i] = alpha && rh::gfx::SameColor(p, kKey) ? 0 : (p | 0xFF000000u);
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::string_view(argv[1]) != "shaped" && std::string_view(argv[1]) != "argb")) {
    std::fprintf(stderr, "usage: compositor_climb shaped|argb MOVES INTERVAL_MS HOLD_MS\n");
    return 2;
  }
  const bool argb = std::string_view(argv[1]) == "argb";
  const int moves = std::atoi(argv[2]);
  const int intervalMs = std::atoi(argv[3]);
  const int holdMs = std::atoi(argv[4]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const int screenNumber = DefaultScreen(display);
  const int width = DisplayWidth(display, screenNumber);
  const int height = DisplayHeight(display, screenNumber);
  const Window root = RootWindow(display, screenNumber);

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = rh::bench::kBackground & 0xFFFFFFu;
  // The server keeps the stage's pixels, as our backend has it do for the show's main window.
  attributes.backing_store = WhenMapped;
  const Window stage =
      XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel | CWBackingStore, &attributes);
  XMapWindow(display, stage);

  XVisualInfo visual{};
  visual.visual = DefaultVisual(display, screenNumber);
  visual.depth = DefaultDepth(display, screenNumber);
  if (argb && XMatchVisualInfo(display, screenNumber, 32, TrueColor, &visual) == 0) {
    std::fprintf(stderr, "no 32-bit visual\n");
    return 1;
  }
  attributes.colormap = XCreateColormap(display, root, visual.visual, AllocNone);
  attributes.background_pixel = 0;
  attributes.border_pixel = 0;
  const int top = height / 2;
  const Window window =
      XCreateWindow(display, root, 0, top, static_cast<unsigned>(width),
                    static_cast<unsigned>(height), 0, visual.depth, InputOutput, visual.visual,
                    CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWColormap, &attributes);
  const rh::gfx::Bitmap frame = rh::bench::SampleSubtitle({width, height});
  std::vector<XRectangle> shape = ShapeOf(frame);
  XShapeCombineRectangles(display, window, ShapeInput, 0, 0, shape.data(),
                          static_cast<int>(shape.size()), ShapeSet, Unsorted);
  if (!argb) {
    XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, shape.data(),
                            static_cast<int>(shape.size()), ShapeSet, Unsorted);
  }
  XMapRaised(display, window);
  std::vector<std::uint32_t> pixels = PixelsOf(frame, argb);
  XImage* image = XCreateImage(display, visual.visual, static_cast<unsigned>(visual.depth), ZPixmap,
                               0, reinterpret_cast<char*>(pixels.data()),
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
  image->data = nullptr;  // the vector's own
  XDestroyImage(image);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));

  std::printf("ready\n");
  std::fflush(stdout);
  auto next = std::chrono::steady_clock::now();
  for (int i = 1; i <= moves; ++i) {
    XMoveWindow(display, window, 0, top - i);
    XFlush(display);
    next += std::chrono::milliseconds(intervalMs);
    std::this_thread::sleep_until(next);
  }
  XSync(display, False);
  std::printf("climbed\n");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
  XCloseDisplay(display);
  return 0;
}
