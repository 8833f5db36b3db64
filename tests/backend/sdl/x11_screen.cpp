/*
 * Reads back the X server's state through the test's own Xlib connection, which is separate from
 * the backend's. Every query except SendDeleteRequest first runs settle_, so the backend's earlier
 * requests are done before this connection looks. Windows are raw X ids as FindWindow returns
 * them, and shapes are read through the Shape extension.
 */
#include "x11_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstring>

namespace rh::backend {

std::unique_ptr<X11Screen> X11Screen::Open(std::function<void()> settle) {
  Display* display = XOpenDisplay(nullptr);
  // XOpenDisplay(nullptr) opens the display that the DISPLAY variable names.
  if (display == nullptr) return nullptr;
  return std::unique_ptr<X11Screen>(new X11Screen(display, std::move(settle)));
}

X11Screen::~X11Screen() {
  XCloseDisplay(display_);
}

std::uint32_t X11Screen::PixelAt(int x, int y) {
  settle_();
  // Reads a 1x1 image of the root window, which gives whatever is on screen at that point,
  // whichever window drew it.
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  // Only the low 24 bits are kept, which is the whole pixel on the 24-bit screen.
  auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

unsigned long X11Screen::FindWindow(const std::string& title) {
  settle_();
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  unsigned long found = 0;
  // Only direct children of the root are searched; with no window manager, these are the top-level
  // windows.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    return 0;
  }
  // The search stops at the first window whose title matches.
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XTextProperty name{};
    // Windows without a readable WM_NAME are skipped.
    if (XGetWMName(display_, children[i], &name) == 0 || name.value == nullptr) continue;
    char** list = nullptr;
    int parts = 0;
    // The match needs a successful conversion that gives exactly one string; a title that converts
    // to several parts never matches.
    if (Xutf8TextPropertyToTextList(display_, &name, &list, &parts) == Success && parts == 1 &&
        title == list[0]) {
      found = children[i];
    }
    if (list != nullptr) XFreeStringList(list);
    XFree(name.value);
  }
  if (children != nullptr) XFree(children);
  return found;
}

gfx::Point X11Screen::PositionOf(unsigned long window) {
  settle_();
  int x = 0, y = 0;
  Window child = 0;
  // Maps the window's origin (0, 0) to root coordinates; the child result is not used.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y};
}

bool X11Screen::KeepsContents(unsigned long window) {
  settle_();
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.backing_store != NotUseful;
}

bool X11Screen::Shaped(unsigned long window, ShapeKind kind) {
  settle_();
  // The extents query tells only about the bounding and clip shapes; an input shape shows as
  // a rectangle list that differs from the whole window.
  Bool bounding = False, clip = False;
  int bx, by, cx, cy;
  unsigned int bw, bh, cw, ch;
  XShapeQueryExtents(display_, window, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch);
  // The bounding result comes straight from the extents query; the input case goes on to compare
  // the input shape with the window size.
  if (kind == ShapeKind::Bounding) return bounding;
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window, &attributes);
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display_, window, ShapeInput, &count, &ordering);
  // A 100x100 window whose input shape is the single rectangle 0,0,100,100 is not shaped; an empty
  // list, with count 0, is reported as shaped.
  bool whole = count == 1 && rects[0].x == 0 && rects[0].y == 0 &&
               rects[0].width == attributes.width && rects[0].height == attributes.height;
  if (rects != nullptr) XFree(rects);
  return !whole;
}

std::vector<bool> X11Screen::ShapeMask(unsigned long window, ShapeKind kind, gfx::Size size) {
  settle_();
  // The mask is row-major at index y * width + x: with width 100, the point (3, 2) is index 203.
  std::vector<bool> mask(static_cast<std::size_t>(size.width) * size.height, false);
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display_, window,
                                          kind == ShapeKind::Bounding ? ShapeBounding : ShapeInput,
                                          &count, &ordering);
  for (int i = 0; i < count; ++i) {
    // Each rectangle is clipped to the grid, so any part outside the size writes nothing.
    gfx::Rect r = gfx::Rect{rects[i].x, rects[i].y, rects[i].width, rects[i].height}.Intersected(
        {0, 0, size.width, size.height});
    for (int y = r.y; y < r.Bottom(); ++y) {
      for (int x = r.x; x < r.Right(); ++x)
        mask[static_cast<std::size_t>(y) * size.width + x] = true;
    }
  }
  if (rects != nullptr) XFree(rects);
  return mask;
}

void X11Screen::SendDeleteRequest(unsigned long window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  // The second data word is the timestamp that WM_DELETE_WINDOW messages carry.
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the event goes to the client that created the window, which here is
  // the backend.
  XSendEvent(display_, window, False, NoEventMask, &event);
  // Sync makes sure the server has sent the message before the test pumps.
  XSync(display_, False);
}

}  // namespace rh::backend
