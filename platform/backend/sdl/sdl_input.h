#pragma once

#include <optional>

#include "platform/backend/backend.h"

union SDL_Event;

namespace rh::backend {

// The pointer, key or close request that an SDL event carries, in the backend's terms; nothing
// for any other event. Screen positions come from SDL's idea of where the window stands.
std::optional<InputEvent> InputFromSdlEvent(const SDL_Event& event);

}  // namespace rh::backend
