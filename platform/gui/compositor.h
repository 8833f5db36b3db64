#pragma once

#include <vector>

#include "platform/gfx/painter.h"

namespace rh::gui {

class Component;

// Paints components from the bottom of the stacking order to the top, each in its own local
// coordinates and clipped to its rectangle and its containers. Components outside the
// painter's clip are not visited, so a repaint of a small damaged area costs only what overlaps
// it.
namespace compositor {

// `stack` lists one container's components, the topmost first, in the painter's current
// coordinates (the container's client area).
void PaintStack(gfx::Painter& painter, const std::vector<Component*>& stack);

}  // namespace compositor
}  // namespace rh::gui
