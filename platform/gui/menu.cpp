/*
 * Collects the visible MenuItem children in child order; children of any other kind are skipped.
 */
#include "platform/gui/menu.h"

namespace rh::gui {

std::vector<Component*> Menu::VisibleItems() const {
  std::vector<Component*> items;
  for (Component* child : Children()) {
    if (child->Kind() == ComponentKind::MenuItem && child->Visible()) items.push_back(child);
  }
  return items;
}

}  // namespace rh::gui
