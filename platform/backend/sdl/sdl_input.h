#pragma once

#include <optional>

#include "platform/backend/backend.h"

union SDL_Event;

namespace rh::backend {

// The key or close request that an SDL event carries, in the backend's terms; nothing for any
// other event. Pointer events come from the X server's own events (see PointerTracker).
std::optional<InputEvent> InputFromSdlEvent(const SDL_Event& event);

}  // namespace rh::backend
