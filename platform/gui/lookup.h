#pragma once

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace rh::gui {

// The live window or component that a reference names; nullptr when it is gone, or (for
// LiveAs) when it is not of the kind asked for. UI thread only.
inline Window* LiveWindow(WindowRef ref) {
  return Application::Get().Windows().Find(ref.id);
}

inline Component* LiveComponent(ComponentRef ref) {
  Window* window = Application::Get().Windows().Find(ref.window);
  return window != nullptr ? window->Find(ref.component) : nullptr;
}

template <typename Kind>
Kind* LiveAs(ComponentRef ref) {
  return dynamic_cast<Kind*>(LiveComponent(ref));
}

}  // namespace rh::gui
