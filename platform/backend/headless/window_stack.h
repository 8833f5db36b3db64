#pragma once

#include <memory>
#include <vector>

#include "platform/backend/headless/headless_window.h"

namespace rh::backend {

// The windows of the virtual screen in stacking order, and which of them has the keyboard.
//
// Stacking follows the display server: a new window goes on top of its layer, a raise brings a
// window to the top of its layer, and the layers keep their order (see StackLayer).
//
// The keyboard goes to a visible popup menu while one is open (menus take the keyboard);
// otherwise to the focused window: the normal or dialog window last raised or shown. When the
// focused window is hidden or destroyed, the topmost visible normal or dialog window takes over.
class WindowStack {
 public:
  // Nothing when no window of that size can be kept.
  HeadlessWindow* Create(const WindowSpec& wanted);
  void Destroy(NativeId id);
  HeadlessWindow* Find(NativeId id) const;

  void Show(NativeId id, bool visible);
  void Raise(NativeId id);
  void SetAlwaysOnTop(NativeId id, bool onTop);

  // Every window, hidden ones too, bottom to top.
  std::vector<NativeId> Order() const;
  // The topmost window that shows a pixel at the screen point (keyed-out pixels let the pointer
  // through), or nothing.
  HeadlessWindow* WindowAt(gfx::Point screen) const;
  NativeId KeyboardTarget() const;

  // Draws every visible window, bottom to top, onto `screen`.
  void ComposeOnto(gfx::Bitmap& screen) const;

 private:
  // Moves the window to the top of its layer.
  void Restack(NativeId id);
  void RefocusIfLost();

  NativeId lastId_ = 0;
  NativeId focused_ = 0;
  std::vector<std::unique_ptr<HeadlessWindow>> stack_;  // bottom to top
};

}  // namespace rh::backend
