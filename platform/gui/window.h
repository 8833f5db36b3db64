#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/component.h"
#include "platform/gui/surface.h"
#include "platform/gui/template.h"

namespace rh::gui {

// A window loaded from a template: its settings, its components and the mouse state between
// them. It owns its components; they live as long as the window.
class Window : public Surface {
 public:
  Window(backend::Backend& backend, std::uint32_t id, const WindowTemplate& from,
         gfx::Rect screenRect);

  std::uint32_t Id() const { return id_; }
  const WindowTemplate& Template() const { return template_; }

  Component* Find(std::uint32_t componentId) const;
  Component* FindByName(const std::string& name) const;
  // A new component from the template of `original`, hidden, directly behind it.
  Component& Copy(const Component& original);

  // The topmost component at `point` (window coordinates) that takes the mouse.
  Component* ComponentAt(gfx::Point point) const;

  bool AlwaysOnTop() const { return alwaysOnTop_; }
  void SetAlwaysOnTop(bool onTop);
  bool EscCloses() const { return escCloses_; }
  void SetEscCloses(bool escCloses) { escCloses_ = escCloses; }

  // The Windows-style extended style that platform/win32 reads and writes.
  bool Layered() const { return layered_; }
  void SetLayered(bool layered);
  std::uint32_t OtherStyleBits() const { return otherStyleBits_; }
  void SetOtherStyleBits(std::uint32_t bits) { otherStyleBits_ = bits; }
  // The colour key of a layered window; false when the window is not layered.
  bool SetColorKey(std::optional<std::int32_t> colorRef);

  // Shows or hides the window and everything in it; the first showing activates it.
  void SetShown(bool shown);
  bool FirstActivationDue() const { return Shown() && !activated_; }
  void MarkActivated() { activated_ = true; }

  // Tells the components that what shows on the screen may have changed.
  void ShowingChanged();

  void HandleInput(const backend::InputEvent& event) override;

 protected:
  void Paint(gfx::Painter& painter, gfx::Rect area) override;

 private:
  Component& Add(const ComponentTemplate& from);
  void PointerAt(gfx::Point point);
  void LeftDown(const backend::InputEvent& event);
  void LeftUp(const backend::InputEvent& event);
  void RightUp(const backend::InputEvent& event);
  gfx::Point LocalPoint(const Component& component, gfx::Point windowPoint) const;

  std::uint32_t id_;
  const WindowTemplate& template_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> topLevel_;  // the window's own components, topmost first
  std::uint32_t nextComponentId_ = 1;
  std::uint32_t hovered_ = 0;
  std::uint32_t pressed_ = 0;
  bool activated_ = false;
  bool alwaysOnTop_;
  bool escCloses_;
  bool layered_ = false;
  std::uint32_t otherStyleBits_ = 0;
};

}  // namespace rh::gui
