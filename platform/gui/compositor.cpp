/*
 * Paints a component tree depth-first, each component translated to its own origin and clipped to
 * its rectangle before its children paint inside it.
 */
#include "platform/gui/compositor.h"

#include "platform/gui/component.h"

namespace rh::gui {

namespace compositor {

void PaintStack(gfx::Painter& painter, const std::vector<Component*>& stack) {
  // Walked in reverse because the stack lists the topmost first, so the topmost paints last and
  // covers its siblings.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    Component& component = **it;
    const gfx::Rect rect = component.Rect();
    if (!component.Visible() || !rect.Intersects(painter.ClipRect())) continue;
    painter.Save();
    painter.ClipTo(rect);
    painter.Translate(rect.x, rect.y);
    component.Paint(painter);
    PaintStack(painter, component.Children());
    painter.Restore();
  }
}

}  // namespace compositor

}  // namespace rh::gui
