/*
 * Wrappers over Xlib and its shape extension for the SDL backend, each taking the display and
 * window that SDL reports for an SDL window. The calls that send requests flush them, or wait for
 * the server with XSync, so the server acts without waiting for the program's next event read.
 * Shapes always go to the drawn and the clickable shape together. Exposures and pointer events
 * that SDL passes on as system messages come out as plain records, and ReportXErrors sets how X
 * errors and a lost connection are reported.
 */
#include "platform/backend/sdl/x11_calls.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rh::backend {

namespace {

std::vector<XRectangle> ToXRectangles(std::span<const gfx::Rect> rects) {
  std::vector<XRectangle> out;
  out.reserve(rects.size());
  for (const gfx::Rect& r : rects) {
    // XRectangle's fields are 16 bits wide, so each rectangle must lie within that range to reach
    // the server unchanged.
    out.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                   static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)});
  }
  return out;
}

// Applies `op` with `rects` to both the drawn and the clickable shape: a keyed pixel must be
// invisible and let the pointer through alike.
void CombineBoth(X11Window window, std::span<const gfx::Rect> rects, int op) {
  std::vector<XRectangle> xrects = ToXRectangles(rects);
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(window.display, window.window, kind, 0, 0, xrects.data(),
                            static_cast<int>(xrects.size()), op, Unsorted);
  }
}

int ReportXError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
               error->minor_code, error->resourceid);
  // Xlib ignores this value, and returning lets the program go on after a failed request.
  return 0;
}

// Nothing more can be shown once the X server is gone, and Xlib ends the process when this
// returns; it says so in one line of its own, which Xlib's own report is not always.
int ReportLostDisplay(Display* display) {
  std::fprintf(stderr, "lost the connection to the X server of display %s\n",
               DisplayString(display));
  // std::_Exit ends the process at once, without running exit handlers or static destructors.
  std::_Exit(1);
}

}  // namespace

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A window that SDL made with a driver other than X11 gives nothing, and SdlWindow::Create then
  // destroys it.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

void SetShape(X11Window window, std::span<const gfx::Rect> rects) {
  CombineBoth(window, rects, ShapeSet);
  // Waiting here lets drawing that follows be cut to the new shape.
  XSync(window.display, False);
}

unsigned long NextSerial(X11Window window) {
  // This is the serial that the next request will carry. NeedsExposed drops a present whose serial
  // is at or before an exposure's serial.
  return NextRequest(window.display);
}

void ReshapeArea(X11Window window, std::span<const gfx::Rect> changed,
                 std::span<const gfx::Rect> opaque) {
  // Subtracting first and adding after makes each changed area exactly its opaque parts. For
  // example, changed {0,0,10,10} with opaque {2,2,3,3} leaves only that 3×3 square shown inside
  // it.
  if (!changed.empty()) CombineBoth(window, changed, ShapeSubtract);
  if (!opaque.empty()) CombineBoth(window, opaque, ShapeUnion);
  XFlush(window.display);
}

bool KeepContents(X11Window window) {
  Screen* screen = DefaultScreenOfDisplay(window.display);
  // NotUseful means the server never keeps window contents, so the caller gets false and goes on
  // repainting exposures.
  if (DoesBackingStore(screen) == NotUseful) return false;
  XSetWindowAttributes attributes{};
  // WhenMapped keeps the contents only while the window is mapped.
  attributes.backing_store = WhenMapped;
  XChangeWindowAttributes(window.display, window.window, CWBackingStore, &attributes);
  XFlush(window.display);
  return true;
}

void ForgetContents(X11Window window) {
  XSetWindowAttributes attributes{};
  attributes.backing_store = NotUseful;
  XChangeWindowAttributes(window.display, window.window, CWBackingStore, &attributes);
  XFlush(window.display);
}

void RemoveShape(X11Window window) {
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineMask(window.display, window.window, kind, 0, 0, None, ShapeSet);
  }
  XSync(window.display, False);
}

void SetLegacyTitle(X11Window window, const std::string& titleUtf8) {
  char* list[] = {const_cast<char*>(titleUtf8.c_str())};
  XTextProperty property{};
  if (Xutf8TextListToTextProperty(window.display, list, 1, XStdICCTextStyle, &property) !=
      Success) {
    return;  // a title that does not convert is left as SDL set it
  }
  XSetWMName(window.display, window.window, &property);
  XFree(property.value);
  XFlush(window.display);
}

void SetTransientFor(X11Window window, unsigned long parent) {
  if (parent != 0) {
    XSetTransientForHint(window.display, window.window, parent);
  } else {
    // A parent of 0 removes the hint, leaving the window with no transient owner.
    XDeleteProperty(window.display, window.window, XA_WM_TRANSIENT_FOR);
  }
  XFlush(window.display);
}

void MapRaised(X11Window window) {
  XMapRaised(window.display, window.window);
  XFlush(window.display);
}

void Unmap(X11Window window) {
  // Withdrawing also tells a window manager to forget the window, which a plain unmap does not.
  XWithdrawWindow(window.display, window.window, DefaultScreen(window.display));
  XFlush(window.display);
}

void MoveTo(X11Window window, gfx::Point topLeft) {
  XMoveWindow(window.display, window.window, topLeft.x, topLeft.y);
  XFlush(window.display);
}

void Focus(X11Window window) {
  // If the window becomes unviewable, focus reverts to its parent.
  XSetInputFocus(window.display, window.window, RevertToParent, CurrentTime);
  XFlush(window.display);
}

void Restack(X11Window window) {
  XRaiseWindow(window.display, window.window);
  XFlush(window.display);
}

bool WindowManagerRunning(Display* display) {
  // Passing True creates no atom. An atom that does not exist yet means no window manager has set
  // the property.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // A running window manager leaves exactly one window id, of type WINDOW, on the root.
  bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &remaining, &data) == Success &&
      type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

int ConnectionFd(Display* display) {
  return ConnectionNumber(display);
}

bool EventsQueued(Display* display) {
  // QueuedAfterFlush sends pending output first, then also counts events already readable from the
  // connection.
  return XEventsQueued(display, QueuedAfterFlush) > 0;
}

void Sync(Display* display) {
  XSync(display, False);
}

void ReportXErrors() {
  XSetErrorHandler(ReportXError);
  XSetIOErrorHandler(ReportLostDisplay);
}

std::optional<ExposedArea> ExposedAreaOf(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message.msg.x11.event;
  if (event.type != Expose) return std::nullopt;
  const XExposeEvent& e = event.xexpose;
  // A count of 0 marks the last exposure of a series, which FromX11Event waits for before
  // reporting their bounds.
  return ExposedArea{e.window, {e.x, e.y, e.width, e.height}, e.count == 0, e.serial};
}

std::optional<X11PointerEvent> PointerEventOf(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const XEvent& event = message.msg.x11.event;
  X11PointerEvent out;
  unsigned state = 0;
  switch (event.type) {
    case MotionNotify: {
      const XMotionEvent& e = event.xmotion;
      out = {X11PointerEvent::Type::Motion, e.window, {e.x, e.y}, {e.x_root, e.y_root}};
      out.time = e.time;
      state = e.state;
      break;
    }
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& e = event.xbutton;
      out = {
          event.type == ButtonPress ? X11PointerEvent::Type::Press : X11PointerEvent::Type::Release,
          e.window,
          {e.x, e.y},
          {e.x_root, e.y_root},
          e.button};
      out.time = e.time;
      state = e.state;
      break;
    }
    default:
      return std::nullopt;
  }
  out.shift = (state & ShiftMask) != 0;
  out.control = (state & ControlMask) != 0;
  // Mod1 is taken as Alt.
  out.alt = (state & Mod1Mask) != 0;
  return out;
}

}  // namespace rh::backend
