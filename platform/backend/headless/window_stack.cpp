/*
 * Owns the windows in a bottom-to-top vector and tracks which one has keyboard focus. Create,
 * Raise and SetAlwaysOnTop go through Restack, which puts a window above its layer-mates and below
 * every higher layer. Show and Destroy go through RefocusIfLost, which keeps focused_ naming a
 * visible window that takes focus, or 0. WindowAt and KeyboardTarget search from the top down.
 * ComposeOnto draws from the bottom up, so upper windows overwrite lower ones.
 */
#include "platform/backend/headless/window_stack.h"

#include <algorithm>

namespace rh::backend {

namespace {

// Popup menus get keys through KeyboardTarget while they are visible, never through focused_.
bool TakesFocus(const HeadlessWindow& window) {
  return window.Role() != WindowRole::PopupMenu;
}

}  // namespace

HeadlessWindow* WindowStack::Create(const WindowSpec& wanted) {
  const gfx::Size size = wanted.rect.GetSize();
  // An empty rect skips the size check and gives a window with an empty copy.
  if (!wanted.rect.IsEmpty() && !gfx::SizeAllowed(size.width, size.height)) return nullptr;
  // Ids count up from 1 and are not reused after Destroy.
  stack_.push_back(std::make_unique<HeadlessWindow>(++lastId_, wanted));
  // Without Restack, push_back would leave the new window above the higher layers.
  Restack(lastId_);
  return Find(lastId_);
}

void WindowStack::Destroy(NativeId id) {
  std::erase_if(stack_, [id](const auto& window) { return window->Id() == id; });
  // An unknown id erases nothing, but focus is still checked.
  RefocusIfLost();
}

HeadlessWindow* WindowStack::Find(NativeId id) const {
  auto found = std::find_if(stack_.begin(), stack_.end(),
                            [id](const auto& window) { return window->Id() == id; });
  return found == stack_.end() ? nullptr : found->get();
}

void WindowStack::Show(NativeId id, bool visible) {
  HeadlessWindow* window = Find(id);
  if (window == nullptr) return;
  window->visible = visible;
  // Hiding a window never sets focus. RefocusIfLost then moves focus only if the focused window
  // was the one hidden.
  if (visible && TakesFocus(*window)) focused_ = id;
  RefocusIfLost();
}

void WindowStack::Raise(NativeId id) {
  HeadlessWindow* window = Find(id);
  if (window == nullptr) return;
  Restack(id);
  // Raising a hidden window restacks it but leaves focus where it is.
  if (window->visible && TakesFocus(*window)) focused_ = id;
}

void WindowStack::SetAlwaysOnTop(NativeId id, bool onTop) {
  HeadlessWindow* window = Find(id);
  // Setting the same value again returns early, so the window is not brought to the top of its
  // layer.
  if (window == nullptr || window->alwaysOnTop == onTop) return;
  window->alwaysOnTop = onTop;
  Restack(id);
}

std::vector<NativeId> WindowStack::Order() const {
  std::vector<NativeId> order;
  for (const auto& window : stack_) order.push_back(window->Id());
  return order;
}

HeadlessWindow* WindowStack::WindowAt(gfx::Point screen) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if ((*it)->ShownAt(screen)) return it->get();
  }
  return nullptr;
}

NativeId WindowStack::KeyboardTarget() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    // The topmost visible menu wins over focused_.
    if ((*it)->visible && (*it)->Role() == WindowRole::PopupMenu) return (*it)->Id();
  }
  return focused_;
}

void WindowStack::ComposeOnto(gfx::Bitmap& screen) const {
  for (const auto& window : stack_) window->ComposeOnto(screen);
}

void WindowStack::Restack(NativeId id) {
  auto moving = std::find_if(stack_.begin(), stack_.end(),
                             [id](const auto& window) { return window->Id() == id; });
  std::unique_ptr<HeadlessWindow> window = std::move(*moving);
  stack_.erase(moving);
  const StackLayer layer = window->Layer();
  // Inserting before the first window of a higher layer puts the window at the top of its own
  // layer. In the stack [A, D, B], with B on top, raising A gives [D, A, B].
  auto above = std::find_if(stack_.begin(), stack_.end(),
                            [layer](const auto& other) { return other->Layer() > layer; });
  stack_.insert(above, std::move(window));
}

void WindowStack::RefocusIfLost() {
  const HeadlessWindow* focused = Find(focused_);
  if (focused != nullptr && focused->visible) return;
  focused_ = 0;
  // The search runs from the top down, so the highest visible window that takes focus gets it.
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if ((*it)->visible && TakesFocus(**it)) {
      focused_ = (*it)->Id();
      return;
    }
  }
}

}  // namespace rh::backend
