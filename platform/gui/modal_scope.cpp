/*
 * Registers a surface as modal for a scope. Construction adds it to the window list, pushes it on
 * the modal stack and drops hover. Destruction removes and closes it, raises the last activated
 * window and, once no modal surface is left, finds hover again at the pointer.
 */
#include "platform/gui/modal_scope.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace rh::gui {

ModalScope::ModalScope(Surface& surface) : surface_(surface) {
  Application& app = Application::Get();
  app.Windows().AddSurface(surface);
  app.ModalStack().push_back(&surface);
  app.Windows().DropHover();
}

ModalScope::~ModalScope() {
  Application& app = Application::Get();
  auto& stack = app.ModalStack();
  // Removed by value rather than popped, so scopes that end out of nesting order still remove
  // their own entry.
  stack.erase(std::remove(stack.begin(), stack.end(), &surface_), stack.end());
  app.Windows().RemoveSurface(surface_);
  surface_.Close();
  if (Window* active = app.Windows().Find(app.Windows().LastActivated())) {
    app.Backend().RaiseWindow(active->Native());
  }
  if (stack.empty() && !app.Ending()) app.Windows().FindHoverAgain(app.Backend().PointerPosition());
}

}  // namespace rh::gui
