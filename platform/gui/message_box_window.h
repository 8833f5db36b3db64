#pragma once

#include <string>

#include "platform/gui/surface.h"

namespace rh::gui {

// The run time's own message box: a title strip (drawn here, since without a window manager
// there is no decoration), the wrapped message, an error icon when the flags ask for one, and
// one OK button that Enter, Esc or a click activates. It is sized to its text and centred on
// the screen, owner-less and above every window.
class MessageBoxWindow : public Surface {
 public:
  struct Layout {
    gfx::Rect screenRect;
    gfx::Rect title;
    gfx::Rect icon;  // empty without an icon
    gfx::Rect text;
    gfx::Rect button;
  };
  static Layout LayOut(const std::string& gbkText, unsigned flags, const std::string& gbkTitle,
                       gfx::Size screen);

  MessageBoxWindow(backend::Backend& backend, const std::string& gbkText, unsigned flags,
                   const std::string& gbkTitle);

  bool Closed() const { return closed_; }
  void HandleInput(const backend::InputEvent& event) override;
  void HandleForeignInput(const backend::InputEvent& event) override;

 protected:
  void Paint(gfx::Painter& painter, gfx::Rect area) override;

 private:
  MessageBoxWindow(backend::Backend& backend, const std::string& gbkText,
                   const std::string& gbkTitle, const Layout& layout);
  void SetHeld(bool held);

  std::string text_;
  std::string title_;
  Layout layout_;
  bool held_ = false;
  bool closed_ = false;
};

}  // namespace rh::gui
