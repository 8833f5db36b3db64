#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"

namespace rh::backend {

// A native top-level window of the backend; 0 is never a window.
using NativeId = std::uint32_t;

enum class WindowRole {
  Normal,     // an ordinary top-level window
  PopupMenu,  // a popup menu: no decoration, no focus change, above everything
  Dialog,     // a message box: decorated with its title where the platform decorates
};

struct WindowSpec {
  gfx::Rect rect;  // screen coordinates
  WindowRole role = WindowRole::Normal;
  bool showInTaskbar = false;
  bool alwaysOnTop = false;
  std::string titleUtf8;  // for window managers and dialogs
};

enum class MouseButton { None, Left, Right, Middle };

enum class Key { Other, Escape, Enter, Space, Tab };

enum class InputKind {
  PointerMove,
  ButtonDown,
  ButtonUp,
  KeyDown,
  CloseRequest,  // the window manager asks a window to close
  Expose,        // part of a window (`area`) must be presented again
};

constexpr unsigned kModCtrl = 1, kModShift = 2, kModAlt = 4;

// Input as the backend routes it: to the window that the pointer is over (keyed-out pixels let
// the pointer through to the window behind, as the X server does with input shapes), or for
// keys to the focused window. While a button is held, the pointer stays grabbed by the window
// where it went down.
struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  NativeId window = 0;
  gfx::Point position;  // in the window's coordinates
  gfx::Point screenPosition;
  MouseButton button = MouseButton::None;
  int clicks = 1;  // 1, 2, 3...: the position of this press in a run of quick presses
  Key key = Key::Other;
  unsigned modifiers = 0;
  gfx::Rect area;  // Expose: the part to present again, in the window's coordinates
};

// The one table of operations that the GUI run time drives. The SDL backend (real X11 windows)
// and the headless backend (a virtual screen) implement it. Every call is made on the UI thread,
// except Wake() and GetClock(), which any thread may call.
class Backend {
 public:
  virtual ~Backend() = default;

  // The primary display's size in pixels.
  virtual gfx::Size ScreenSize() = 0;

  // Creates a hidden window. 0 when the window cannot be made.
  virtual NativeId CreateWindow(const WindowSpec& wanted) = 0;
  virtual void DestroyWindow(NativeId window) = 0;
  // Places the window in screen coordinates. A move alone must not repaint anything.
  virtual void MoveWindow(NativeId window, gfx::Rect rect) = 0;
  virtual void ShowWindow(NativeId window, bool visible) = 0;
  virtual void SetAlwaysOnTop(NativeId window, bool onTop) = 0;
  // Puts the window above its peers (on-top windows stay above ordinary ones) and gives it the
  // keyboard.
  virtual void RaiseWindow(NativeId window) = 0;

  // Makes pixels of exactly `key` colour invisible and transparent to the mouse; nothing = none.
  virtual void SetColorKey(NativeId window, std::optional<gfx::Pixel> key) = 0;

  // Shows the parts `damage` (window coordinates) of the window's pixels. `pixels` holds the
  // part of the window whose top-left corner is `origin`; every rectangle is cut to it and to
  // the window. The window's colour key applies to what is presented. A backend need not keep
  // what a shown window was given: where the display loses pixels it asks for them again with
  // an Expose input.
  virtual void PresentArea(NativeId window, const gfx::Bitmap& pixels, gfx::Point origin,
                           std::span<const gfx::Rect> damage) = 0;

  // Waits for the next input event until `deadline` on GetClock(), with the clock's mutex held
  // in `lock` (released while waiting). Returns nothing at the deadline or after Wake().
  virtual std::optional<InputEvent> WaitInput(std::unique_lock<std::mutex>& lock,
                                              sys::Millis deadline) = 0;
  // Makes a WaitInput in progress return early. Any thread; called with the clock's lock held.
  virtual void Wake() = 0;

  // The current pointer position in screen coordinates.
  virtual gfx::Point PointerPosition() = 0;

  virtual sys::Clock& GetClock() = 0;
};

}  // namespace rh::backend
