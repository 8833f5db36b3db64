/*
 * Builds the concrete component for a template's kind, passing the window, id and template through
 * unchanged; the caller owns what comes back.
 */
#include "platform/gui/component_factory.h"

#include "platform/gui/label.h"
#include "platform/gui/menu.h"
#include "platform/gui/picture_box.h"
#include "platform/gui/picture_button.h"
#include "platform/gui/transparent_label.h"

namespace rh::gui {

std::unique_ptr<Component> MakeComponent(Window& window, std::uint32_t id,
                                         const ComponentTemplate& from) {
  switch (from.kind) {
    case ComponentKind::PictureBox:
      return std::make_unique<PictureBox>(window, id, from);
    case ComponentKind::Label:
      return std::make_unique<Label>(window, id, from);
    case ComponentKind::TransparentLabel:
      return std::make_unique<TransparentLabel>(window, id, from);
    case ComponentKind::PictureButton:
      return std::make_unique<PictureButton>(window, id, from);
    case ComponentKind::Menu:
      return std::make_unique<Menu>(window, id, from);
    case ComponentKind::MenuItem:
      // An item only carries its caption and its handler, for the popup menu.
      return std::make_unique<Component>(window, id, from);
  }
  // Reached only for a kind value that none of the cases names; the caller then gets a plain
  // component rather than nullptr.
  return std::make_unique<Component>(window, id, from);
}

}  // namespace rh::gui
