#pragma once

#include <string>
#include <vector>

#include "platform/gui/component.h"

namespace rh::gui {

// A top-level menu. It never shows as a menu bar; its visible items serve as a popup menu.
// Neither the menu nor its items paint or take the mouse.
class Menu : public Component {
 public:
  using Component::Component;

  bool Hit(gfx::Point /*local*/) const override { return false; }
  // The items that a popup menu shows, in their order.
  std::vector<Component*> VisibleItems() const;
};

}  // namespace rh::gui
