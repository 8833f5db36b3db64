/*
 * Keeps one component's rectangle and visibility, and damages the window area it covers whenever
 * either changes. Positions are relative to the container, so window coordinates come from walking
 * up the containers and adding each one's origin. Mouse input enters through Dispatch, which turns
 * it into the template's handlers and runs them via Application::CallHandler.
 */
#include "platform/gui/component.h"

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace rh::gui {

Component::Component(Window& window, std::uint32_t id, const ComponentTemplate& from)
    : window_(window),
      id_(id),
      template_(from),
      rect_(from.rect),
      visible_(from.visible),
      tag_(from.tag) {}

void Component::MoveTo(gfx::Rect rect) {
  if (rect == rect_) return;
  const bool resized = rect.GetSize() != rect_.GetSize();
  // Damaging both before and after the move repaints the vacated area as well as the new one.
  Invalidate();
  rect_ = rect;
  Invalidate();
  if (resized) OnResized();
}

void Component::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Hiding damages before visible_ is cleared, and showing damages after it is set, because
  // VisibleArea is empty while hidden.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  ShowingChanged();
  // Only direct children are notified here.
  for (Component* child : children_) child->ShowingChanged();
}

gfx::Rect Component::WindowRect() const {
  gfx::Rect rect = rect_;
  for (const Component* c = container_; c != nullptr; c = c->container_) {
    rect = rect.Translated(c->rect_.x, c->rect_.y);
  }
  return rect;
}

gfx::Rect Component::VisibleArea() const {
  if (!visible_) return {};
  gfx::Rect area = rect_;
  for (const Component* c = container_; c != nullptr; c = c->container_) {
    if (!c->visible_) return {};
    // Each container cuts the area to its own size, then shifts it into the parent's coordinates.
    // For example, {5,5,20,20} inside a container at {10,10,15,15} is cut to {5,5,10,10}, then
    // moved to {15,15,10,10}.
    area = area.Intersected({0, 0, c->rect_.width, c->rect_.height})
               .Translated(c->rect_.x, c->rect_.y);
  }
  return area;
}

void Component::Invalidate() {
  window_.Damage(VisibleArea());
}

void Component::Dispatch(const MouseInput& input) {
  OnMouse(input);
  const ComponentTemplate& bound = template_;
  Application& app = Application::Get();
  const ComponentRef self{window_.Id(), id_};
  switch (input.action) {
    case MouseAction::LeftDown:
      // As Windows counts them: the second, fourth... press of a quick run is a double-click.
      if (input.clicks >= 2 && input.clicks % 2 == 0 && bound.onDoubleClick != nullptr) {
        app.CallHandler(self, [&] { bound.onDoubleClick(); });
      }
      break;
    case MouseAction::LeftUp:
      // A click counts only when the release is over the shape, and the observer hears of it
      // before the handler runs.
      if (input.over && bound.onClick != nullptr) {
        app.ObserverOrNone().Clicked(app.Now(), window_.Template().name, bound.name, tag_);
        app.CallHandler(self, [&] { bound.onClick(); });
      }
      break;
    case MouseAction::RightUp:
      if (bound.onRightButtonUp != nullptr) {
        const MouseArgs args{input.local.x, input.local.y, input.modifiers};
        app.CallHandler(self, [&] { bound.onRightButtonUp(args); });
      }
      break;
    default:
      break;
  }
}

}  // namespace rh::gui
