#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/geometry.h"

struct _XDisplay;

namespace rh::backend {

// A connection of the test's own to the X server, to look at what the backend did there. The
// server carries out each connection's requests in order, but promises nothing across two: so
// each look first calls `settle`, which is to return once the server has done what the backend
// asked.
class X11Screen {
 public:
  // Nothing when DISPLAY names no X server.
  static std::unique_ptr<X11Screen> Open(std::function<void()> settle);
  ~X11Screen();
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  // 0xRRGGBB of the screen at (x, y).
  std::uint32_t PixelAt(int x, int y);
  // The top-level window with this title, 0 when there is none. The title is read from WM_NAME
  // as a legacy client reads it, by its type, and compared as UTF-8.
  unsigned long FindWindow(const std::string& title);
  gfx::Point PositionOf(unsigned long window);
  // True while the server keeps the window's pixels for it (backing store).
  bool KeepsContents(unsigned long window);

  enum class ShapeKind { Bounding, Input };
  // False for a plain rectangular window.
  bool Shaped(unsigned long window, ShapeKind kind);
  // The points of the window's shape, one flag per pixel of a `size` grid, row by row.
  std::vector<bool> ShapeMask(unsigned long window, ShapeKind kind, gfx::Size size);

  // What a window manager sends when the user closes the window.
  void SendDeleteRequest(unsigned long window);

 private:
  X11Screen(_XDisplay* display, std::function<void()> settle)
      : display_(display), settle_(std::move(settle)) {}
  _XDisplay* display_;
  std::function<void()> settle_;
};

}  // namespace rh::backend
