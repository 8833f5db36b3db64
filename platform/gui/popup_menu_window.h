#pragma once

#include <string>
#include <vector>

#include "platform/gui/runtime.h"
#include "platform/gui/surface.h"

namespace rh::gui {

// The popup of a menu's items. Either mouse button released over an item chooses it; a press
// outside it or Esc closes it without a choice.
class PopupMenuWindow : public Surface {
 public:
  struct Item {
    std::string gbkCaption;
    ComponentRef component;
  };

  // `topLeft` in screen coordinates; moved in where the popup would leave the screen.
  PopupMenuWindow(backend::Backend& backend, std::vector<Item> items, gfx::Point topLeft);

  bool Closed() const { return closed_; }
  // The chosen item; none when the popup closed without a choice.
  ComponentRef Chosen() const { return chosen_; }

  void HandleInput(const backend::InputEvent& event) override;
  void HandleForeignInput(const backend::InputEvent& event) override;

 protected:
  void Paint(gfx::Painter& painter, gfx::Rect area) override;

 private:
  int ItemAt(gfx::Point point) const;
  gfx::Rect ItemRect(int index) const;
  void Hover(int index);

  std::vector<Item> items_;
  int hovered_ = -1;
  bool closed_ = false;
  ComponentRef chosen_;
};

}  // namespace rh::gui
