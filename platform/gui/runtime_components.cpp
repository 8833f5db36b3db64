// The operations on components. Each looks its component up by id on the UI thread; one that
// is gone, or of another kind than the operation needs, is left alone.
#include <vector>

#include "platform/gui/cross_thread_call.h"
#include "platform/gui/label.h"
#include "platform/gui/lookup.h"
#include "platform/gui/moved_rect.h"
#include "platform/gui/picture_box.h"
#include "platform/gui/picture_button.h"
#include "platform/gui/runtime.h"

namespace rh::gui {
namespace {

// The bytes are copied before the call may go to another thread; a copy shares them, and they
// never change.
void SetButtonImage(ComponentRef button, PictureButton::Image which, const sys::Bytes& bytes) {
  // The observer hears only of a normal image, after the button has taken it, with the window and
  // button template names and the button's current tag.
  OnUiThread([button, which, bytes] {
    auto* live = LiveAs<PictureButton>(button);
    if (live == nullptr) return;
    live->SetImage(which, bytes);
    if (which != PictureButton::Image::Normal) return;
    Application& app = Application::Get();
    app.ObserverOrNone().NormalImageSet(app.Now(), live->Owner().Template().name,
                                        live->Template().name, live->Tag());
  });
}

}  // namespace

void Move(ComponentRef component, int left, int top, std::optional<int> width,
          std::optional<int> height) {
  OnUiThread([=] {
    Component* live = LiveComponent(component);
    if (live == nullptr) return;
    // The current rectangle goes to MovedRect, so an omitted side keeps its size.
    live->MoveTo(MovedRect(live->Rect(), left, top, width, height));
  });
}

void SetVisible(ComponentRef component, bool visible) {
  OnUiThread([=] {
    Component* live = LiveComponent(component);
    if (live == nullptr) return;
    // This is taken before SetVisible changes the flag. Only a change from hidden to visible is
    // reported, so showing a visible component, or hiding one, tells the observer nothing.
    const bool shows = visible && !live->Visible();
    live->SetVisible(visible);
    if (!shows) return;
    const Window& window = live->Owner();
    // The observer gets screen coordinates: the component's rectangle in the window, moved by the
    // window's screen top-left. For example, a component at (10, 20) in a window at (300, 200) is
    // reported at (310, 220).
    const gfx::Point origin = window.ScreenRect().TopLeft();
    Application& app = Application::Get();
    app.ObserverOrNone().ComponentShown(app.Now(), window.Template().name, live->Template().name,
                               live->Tag(), live->WindowRect().Translated(origin.x, origin.y));
  });
}

int Width(ComponentRef component) {
  // The lambda's result comes back through OnUiThread, so the caller gets the width as read on the
  // UI thread; a component that is gone reads as 0.
  return OnUiThread([=] {
    Component* live = LiveComponent(component);
    return live != nullptr ? live->Rect().width : 0;
  });
}

int Height(ComponentRef component) {
  return OnUiThread([=] {
    Component* live = LiveComponent(component);
    return live != nullptr ? live->Rect().height : 0;
  });
}

void SetCaption(ComponentRef label, sys::SharedText gbk) {
  // Shared, not copied: the label holds the very text it was given.
  OnUiThread([label, gbk = std::move(gbk)] {
    if (auto* live = LiveAs<Label>(label)) live->SetCaption(gbk);
  });
}

void SetTextColor(ComponentRef label, std::int32_t colorRef) {
  OnUiThread([=] {
    if (auto* live = LiveAs<Label>(label)) live->SetTextColor(colorRef);
  });
}

void SetTag(ComponentRef component, const std::string& gbk) {
  // The text is captured by value, so the queued call does not depend on the caller's reference
  // outliving it.
  OnUiThread([component, gbk] {
    if (Component* live = LiveComponent(component)) live->SetTag(gbk);
  });
}

std::string Tag(ComponentRef component) {
  return OnUiThread([component] {
    Component* live = LiveComponent(component);
    // A component that is gone gives an empty tag, the same as a component whose tag is empty.
    return live != nullptr ? live->Tag() : std::string();
  });
}

void SetPicture(ComponentRef pictureBox, const sys::Bytes& bytes) {
  OnUiThread([pictureBox, bytes] {
    if (auto* live = LiveAs<PictureBox>(pictureBox)) live->SetPicture(bytes);
  });
}

void SetNormalImage(ComponentRef button, const sys::Bytes& bytes) {
  SetButtonImage(button, PictureButton::Image::Normal, bytes);
}

void SetHotImage(ComponentRef button, const sys::Bytes& bytes) {
  SetButtonImage(button, PictureButton::Image::Hot, bytes);
}

void SetPressedImage(ComponentRef button, const sys::Bytes& bytes) {
  SetButtonImage(button, PictureButton::Image::Pressed, bytes);
}

void SetTransparentColor(ComponentRef button, std::int32_t colorRef) {
  OnUiThread([=] {
    if (auto* live = LiveAs<PictureButton>(button)) live->SetTransparentColor(colorRef);
  });
}

ComponentRef CopyComponent(ComponentRef original) {
  return OnUiThread([original] {
    Component* live = LiveComponent(original);
    if (live == nullptr) return ComponentRef{};
    // The copy lives in the original's window, so only the component id is new; an original that
    // is gone gives the none reference.
    return ComponentRef{original.window, live->Owner().Copy(*live).Id()};
  });
}

ComponentRef EventComponent() {
  return OnUiThread([] { return Application::Get().EventComponent(); });
}

std::optional<ComponentKind> KindOf(ComponentRef component) {
  // The explicit return type lets one lambda return both std::nullopt and a plain kind.
  return OnUiThread([component]() -> std::optional<ComponentKind> {
    Component* live = LiveComponent(component);
    if (live == nullptr) return std::nullopt;
    return live->Kind();
  });
}

}  // namespace rh::gui
