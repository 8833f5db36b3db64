#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/gfx/geometry.h"

struct _XDisplay;
struct SDL_Window;
struct SDL_SysWMmsg;

namespace rh::backend {

// The X11 side of one of SDL's windows: the connection SDL uses and the window on it. Requests
// made here travel on SDL's own connection, so they keep their order with SDL's.
struct X11Window {
  _XDisplay* display = nullptr;
  unsigned long window = 0;  // an X11 Window id
};

// The X11 window behind an SDL window; nothing when SDL does not run on X11.
std::optional<X11Window> X11WindowOf(SDL_Window* window);

// Makes `rects` the window's whole visible and clickable area (its bounding and input shapes).
// No rectangles: nothing of the window shows and every click passes through it.
void SetShape(X11Window window, std::span<const gfx::Rect> rects);
// The serial number the next request on the window's connection will have.
unsigned long NextSerial(X11Window window);
// Replaces the parts `changed` of the shape by `opaque`, which lie inside them.
void ReshapeArea(X11Window window, std::span<const gfx::Rect> changed,
                 std::span<const gfx::Rect> opaque);
// Asks the X server to keep what the window shows while other windows cover it (backing
// store), so that uncovering it needs no exposure. False where the server keeps nothing.
bool KeepContents(X11Window window);
// Lets the X server drop what it kept of the window; it asks for any part it then lacks.
void ForgetContents(X11Window window);

// Back to a plain rectangular window.
void RemoveShape(X11Window window);

// Sets the legacy title, WM_NAME, from `titleUtf8` in a form that every client decodes: Latin-1
// STRING where the title fits it, COMPOUND_TEXT otherwise. SDL writes the UTF-8 bytes there
// typed as STRING, which reads as Latin-1; _NET_WM_NAME, SDL's UTF-8 title, stays as it is.
void SetLegacyTitle(X11Window window, const std::string& titleUtf8);

// Window managers keep a transient window above the window it belongs to. 0 removes the hint.
void SetTransientFor(X11Window window, unsigned long parent);
// Maps the window above its siblings, or takes it off the screen (and from the window manager),
// without waiting for either to happen.
void MapRaised(X11Window window);
void Unmap(X11Window window);
// Moves the window without waiting for a window manager to confirm it.
void MoveTo(X11Window window, gfx::Point topLeft);
// Gives the window the keyboard; the server does it once the window is mapped, if it is.
void Focus(X11Window window);
// Puts the window above its siblings without taking the keyboard.
void Restack(X11Window window);
bool WindowManagerRunning(_XDisplay* display);
// The descriptor of the connection, readable when the X server has sent something that Xlib
// has not read yet.
int ConnectionFd(_XDisplay* display);
// Sends what Xlib holds back and tells whether events wait in Xlib's own queue, read from the
// connection along with a reply after SDL last looked; the descriptor does not show those.
bool EventsQueued(_XDisplay* display);
// Returns once the server has carried out every request sent on the connection.
void Sync(_XDisplay* display);

// Xlib's default answer to a protocol error ends the process. Some window managers refuse a
// request that is correct by the time they see it (focus on a window being mapped), which the
// program must survive: errors are reported on standard error instead. A lost connection ends the
// process with status 1 and one line naming the display.
void ReportXErrors();

// The area of an X11 Expose event, which SDL passes on without it.
struct ExposedArea {
  unsigned long window = 0;
  gfx::Rect rect;
  bool last = true;          // the last of a series for this window
  unsigned long serial = 0;  // the request the server had done last when it sent this
};
// The exposed area an SDL window-manager message carries; nothing for any other message.
std::optional<ExposedArea> ExposedAreaOf(const SDL_SysWMmsg& message);

// A pointer event as the X server routed it: to the window under the pointer unless its input
// shape lets the pointer through, and while a button is held to the window where it went down
// (the X server's implicit grab), in that window's coordinates.
struct X11PointerEvent {
  enum class Type { Motion, Press, Release };
  Type type = Type::Motion;
  unsigned long window = 0;
  gfx::Point position;
  gfx::Point screenPosition;
  unsigned button = 0;  // 1 left, 2 middle, 3 right; 0 for motion
  bool shift = false;
  bool control = false;
  bool alt = false;
  unsigned long time = 0;  // the server's milliseconds
};
// The pointer event an SDL window-manager message carries; nothing for any other message.
std::optional<X11PointerEvent> PointerEventOf(const SDL_SysWMmsg& message);

}  // namespace rh::backend
