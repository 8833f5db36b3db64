/*
 * Builds a window's components from its template, links each one into its container's child list
 * or the window's top-level list, and routes backend input to them. Pointer moves track the
 * hovered component by id and send Enter and Leave. A left press records the pressed id, so drags
 * and the release still reach that component after the pointer has left it. Painting fills the
 * window face only where no opaque top-level component covers the area, then hands the stack to
 * the compositor. Components are only appended, never removed, so an id is the index plus one.
 */
#include "platform/gui/window.h"

#include <algorithm>
#include <utility>

#include "platform/gfx/color.h"
#include "platform/gui/application.h"
#include "platform/gui/component_factory.h"
#include "platform/gui/compositor.h"
#include "platform/gui/system_colors.h"
#include "platform/text/gbk.h"

namespace rh::gui {
namespace {

// The rectangle is the caller's screen placement, not the template's, and the GBK caption becomes
// a UTF-8 title.
backend::WindowSpec SpecOf(const WindowTemplate& from, gfx::Rect screenRect) {
  backend::WindowSpec wanted;
  wanted.rect = screenRect;
  wanted.role = backend::WindowRole::Normal;
  wanted.showInTaskbar = from.showInTaskbar;
  wanted.alwaysOnTop = from.alwaysOnTop;
  wanted.titleUtf8 = text::GbkToUtf8(from.caption);
  return wanted;
}

}  // namespace

Window::Window(backend::Backend& backend, std::uint32_t id, const WindowTemplate& from,
               gfx::Rect screenRect)
    : Surface(backend, SpecOf(from, screenRect)),
      id_(id),
      template_(from),
      alwaysOnTop_(from.alwaysOnTop),
      escCloses_(from.escCloses) {
  // All components exist before linking, so the second pass can find a container by name even when
  // it is listed after its child.
  for (const ComponentTemplate& component : from.components) Add(component);
  for (const auto& component : components_) {
    Component* container = FindByName(component->Template().container);
    // A component naming itself as its container goes to the top level rather than into its own
    // child list.
    if (container == component.get()) container = nullptr;
    component->SetContainer(container);
    (container != nullptr ? container->Children() : topLevel_).push_back(component.get());
  }
}

Component& Window::Add(const ComponentTemplate& from) {
  // Ids start at 1 and grow by one per component, which Find relies on.
  components_.push_back(MakeComponent(*this, nextComponentId_++, from));
  return *components_.back();
}

Component* Window::Find(std::uint32_t componentId) const {
  // Ids are handed out in order and components are never removed, so the id is the index + 1.
  if (componentId == 0 || componentId > components_.size()) return nullptr;
  return components_[componentId - 1].get();
}

Component* Window::FindByName(const std::string& name) const {
  // An empty name never matches. With duplicate names, the first one listed wins.
  if (name.empty()) return nullptr;
  for (const auto& component : components_) {
    if (component->Template().name == name) return component.get();
  }
  return nullptr;
}

Component& Window::Copy(const Component& original) {
  Component& copy = Add(original.Template());
  copy.SetVisible(false);
  copy.SetContainer(original.Container());
  auto& siblings = original.Container() != nullptr ? original.Container()->Children() : topLevel_;
  auto at = std::find(siblings.begin(), siblings.end(), &original);
  // Earlier entries lie above later ones, so inserting just after the original puts the copy
  // directly below it. If the original is not in the list, the copy goes to the end.
  siblings.insert(at == siblings.end() ? at : at + 1, &copy);
  return copy;
}

namespace {

// The stack is walked topmost first and children are searched before their container, so the first
// hit is the topmost. A component whose Hit is false lets the search go on below it. For example,
// point (30,40) over a component at (10,10) becomes (20,30) for its children.
Component* TopmostAt(const std::vector<Component*>& stack, gfx::Point point) {
  for (Component* component : stack) {
    if (!component->Visible() || !component->Rect().Contains(point)) continue;
    const gfx::Point local{point.x - component->Rect().x, point.y - component->Rect().y};
    if (Component* inner = TopmostAt(component->Children(), local)) return inner;
    if (component->Hit(local)) return component;
  }
  return nullptr;
}

}  // namespace

Component* Window::ComponentAt(gfx::Point point) const {
  return TopmostAt(topLevel_, point);
}

gfx::Point Window::LocalPoint(const Component& component, gfx::Point windowPoint) const {
  // WindowRect is in window coordinates, so nested components convert directly. For example,
  // (50,60) over a component at window (20,30) becomes (30,30).
  const gfx::Rect rect = component.WindowRect();
  return {windowPoint.x - rect.x, windowPoint.y - rect.y};
}

void Window::SetAlwaysOnTop(bool onTop) {
  // The backend is called only on a change.
  if (onTop == alwaysOnTop_) return;
  alwaysOnTop_ = onTop;
  Backend().SetAlwaysOnTop(Native(), onTop);
}

void Window::SetLayered(bool layered) {
  if (layered == layered_) return;
  layered_ = layered;
  // Turning layering off also clears any colour key on the native window; turning it on sets none.
  if (!layered) Backend().SetColorKey(Native(), std::nullopt);
}

bool Window::SetColorKey(std::optional<std::int32_t> colorRef) {
  // A window that is not layered passes no key to the backend and reports false. nullopt clears
  // the key.
  if (!layered_) return false;
  std::optional<gfx::Pixel> key;
  if (colorRef) key = gfx::PixelFromColorRef(*colorRef);
  Backend().SetColorKey(Native(), key);
  return true;
}

void Window::SetShown(bool shown) {
  Show(shown);
  ShowingChanged();
}

void Window::ShowingChanged() {
  for (const auto& component : components_) component->ShowingChanged();
}

void Window::Paint(gfx::Painter& painter, gfx::Rect area) {
  // The window's own face shows nowhere under a component that paints all of its rectangle.
  const bool covered = std::any_of(topLevel_.begin(), topLevel_.end(), [area](Component* c) {
    // The area counts as covered only when one visible, opaque top-level component contains all of
    // it. For example, area (0,0,100,50) is covered by an opaque box at (0,0,200,200).
    return c->Visible() && c->Rect().Intersected(area) == area && c->PaintsOpaque();
  });
  if (!covered) painter.FillRect(area, kSystemFace);
  compositor::PaintStack(painter, topLevel_);
}

void Window::HandleInput(const backend::InputEvent& event) {
  Application& app = Application::Get();
  switch (event.kind) {
    case backend::InputKind::PointerMove:
      PointerAt(event.position);
      break;
    case backend::InputKind::ButtonDown:
      // Hover is updated first because LeftDown targets the hovered component.
      PointerAt(event.position);
      if (event.button == backend::MouseButton::Left) LeftDown(event);
      break;
    case backend::InputKind::ButtonUp:
      if (event.button == backend::MouseButton::Left) LeftUp(event);
      if (event.button == backend::MouseButton::Right) RightUp(event);
      break;
    case backend::InputKind::KeyDown:
      // Any other key, or Escape without escCloses_, is ignored.
      if (event.key == backend::Key::Escape && escCloses_) app.Windows().RequestDestroy(id_);
      break;
    case backend::InputKind::CloseRequest:
      app.Windows().RequestDestroy(id_);
      break;
    case backend::InputKind::Expose:
      // Expose only adds damage; the pixels come with the next Repaint.
      Damage(event.area);
      break;
  }
}

void Window::PointerAt(gfx::Point point) {
  Component* over = ComponentAt(point);
  const std::uint32_t overId = over != nullptr ? over->Id() : 0;
  // While the left button is held, the pressed component gets every move, flagged with whether the
  // pointer is over it.
  if (pressed_ != 0) {
    if (Component* held = Find(pressed_)) {
      held->Dispatch({MouseAction::DragInOut, LocalPoint(*held, point), 1, 0, overId == pressed_});
    }
  }
  // Enter and Leave go out only when the hovered id changes, with Leave to the old component
  // first.
  if (overId == hovered_) return;
  PointerGone();
  hovered_ = overId;
  if (over != nullptr) over->Dispatch({MouseAction::Enter, LocalPoint(*over, point)});
}

void Window::PointerGone() {
  // hovered_ is cleared before Leave is dispatched.
  Component* left = Find(std::exchange(hovered_, 0));
  if (left != nullptr) left->Dispatch({MouseAction::Leave, {}, 1, 0, false});
}

void Window::PointerAtScreen(gfx::Point screen) {
  const gfx::Rect rect = ScreenRect();
  if (!Shown() || !rect.Contains(screen)) {
    PointerGone();
    return;
  }
  PointerAt({screen.x - rect.x, screen.y - rect.y});
}

void Window::LeftDown(const backend::InputEvent& event) {
  // A press over no component records no press.
  Component* target = Find(hovered_);
  if (target == nullptr) return;
  pressed_ = target->Id();
  target->Dispatch(
      {MouseAction::LeftDown, LocalPoint(*target, event.position), event.clicks, event.modifiers});
}

void Window::LeftUp(const backend::InputEvent& event) {
  Component* target = Find(pressed_);
  // pressed_ is cleared before PointerAt, so no drag event follows the release. The last flag says
  // whether the release ends over the pressed component.
  pressed_ = 0;
  PointerAt(event.position);
  if (target == nullptr) return;
  target->Dispatch({MouseAction::LeftUp, LocalPoint(*target, event.position), 1, event.modifiers,
                    hovered_ == target->Id()});
}

void Window::RightUp(const backend::InputEvent& event) {
  // The right release goes to whatever lies under it; no press is recorded.
  PointerAt(event.position);
  Component* target = Find(hovered_);
  if (target == nullptr) return;
  target->Dispatch({MouseAction::RightUp, LocalPoint(*target, event.position), 1, event.modifiers});
}

}  // namespace rh::gui
