#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

struct _XDisplay;

namespace rh::backend {

// A connection of the test's own to the X server, to look at what the backend did there.
class X11Screen {
 public:
  // Nothing when DISPLAY names no X server.
  static std::unique_ptr<X11Screen> Open();
  ~X11Screen();
  X11Screen(const X11Screen&) = delete;
  X11Screen& operator=(const X11Screen&) = delete;

  // 0xRRGGBB of the screen at (x, y).
  std::uint32_t PixelAt(int x, int y);
  // The top-level window with this title, 0 when there is none. The title is read from WM_NAME
  // as a legacy client reads it, by its type, and compared as UTF-8.
  unsigned long FindWindow(const std::string& title);
  gfx::Point PositionOf(unsigned long window);

  enum class ShapeKind { Bounding, Input };
  // False for a plain rectangular window.
  bool Shaped(unsigned long window, ShapeKind kind);
  // The points of the window's shape, one flag per pixel of a `size` grid, row by row.
  std::vector<bool> ShapeMask(unsigned long window, ShapeKind kind, gfx::Size size);

  // What a window manager sends when the user closes the window.
  void SendDeleteRequest(unsigned long window);

 private:
  explicit X11Screen(_XDisplay* display) : display_(display) {}
  _XDisplay* display_;
};

}  // namespace rh::backend
