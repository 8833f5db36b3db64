#include "platform/gui/compositor.h"

#include "platform/gui/component.h"

namespace rh::gui {

void Compositor::PaintStack(gfx::Painter& painter, const std::vector<Component*>& stack) {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) PaintTree(painter, **it);
}

void Compositor::PaintTree(gfx::Painter& painter, Component& component) {
  const gfx::Rect rect = component.Rect();
  if (!component.Visible() || !rect.Intersects(painter.ClipRect())) return;
  painter.Save();
  painter.ClipTo(rect);
  painter.Translate(rect.x, rect.y);
  component.Paint(painter);
  PaintStack(painter, component.Children());
  painter.Restore();
}

}  // namespace rh::gui
