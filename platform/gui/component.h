#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gfx/painter.h"
#include "platform/gui/template.h"

namespace rh::gui {

class Window;

// What happened to the mouse over a component, in its local coordinates.
enum class MouseAction {
  Enter,      // the pointer came over it
  Leave,      // the pointer left it
  LeftDown,   // `clicks` counts the presses of a quick run
  LeftUp,     // the left button that went down on it came up; `over` says where
  DragInOut,  // the pointer crossed its edge while the left button is held on it
  RightUp,
};

struct MouseInput {
  MouseAction action = MouseAction::Enter;
  gfx::Point local;
  int clicks = 1;
  unsigned modifiers = 0;
  bool over = true;  // the pointer is over the component's shape
};

// One component of a window. The window owns every component; a container lists the
// components inside it in stacking order, the topmost first. Components paint in their own
// local coordinates; a change damages only the area the component covers.
class Component {
 public:
  Component(Window& window, std::uint32_t id, const ComponentTemplate& from);
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::uint32_t Id() const { return id_; }
  ComponentKind Kind() const { return template_.kind; }
  const ComponentTemplate& Template() const { return template_; }
  Window& Owner() const { return window_; }

  Component* Container() const { return container_; }
  // Components inside this one, the topmost first.
  std::vector<Component*>& Children() { return children_; }
  const std::vector<Component*>& Children() const { return children_; }
  void SetContainer(Component* container) { container_ = container; }

  gfx::Rect Rect() const { return rect_; }
  // Damages the old and the new area; nothing happens when `rect` is the current one.
  void MoveTo(gfx::Rect rect);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // The rectangle in window coordinates, and the part of it that can show: cut by every
  // container, empty when this component or a container is hidden.
  gfx::Rect WindowRect() const;
  gfx::Rect VisibleArea() const;
  bool ShownOnScreen() const { return !VisibleArea().IsEmpty(); }
  void Invalidate();

  // Whether the component takes the mouse at `local`; false lets the input through to what
  // lies below.
  virtual bool Hit(gfx::Point /*local*/) const { return true; }
  // Paints the component in its local coordinates, clipped to its rectangle.
  virtual void Paint(gfx::Painter& /*painter*/) {}
  // True when Paint covers every pixel of the rectangle with opaque colour.
  virtual bool PaintsOpaque() { return false; }

  // The one entry of mouse input; it raises the bound handlers.
  void Dispatch(const MouseInput& input);

  // Called when the component (or one of its containers, or its window) may have started or
  // stopped showing.
  virtual void ShowingChanged() {}
  // The component's timer (TimerSet) is due.
  virtual void TimerFired() {}

 protected:
  virtual void OnMouse(const MouseInput& /*input*/) {}
  virtual void OnResized() {}

 private:
  Window& window_;
  std::uint32_t id_;
  const ComponentTemplate& template_;
  Component* container_ = nullptr;
  std::vector<Component*> children_;
  gfx::Rect rect_;
  bool visible_;
  std::string tag_;
};

}  // namespace rh::gui
