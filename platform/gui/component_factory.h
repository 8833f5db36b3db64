#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/component.h"

namespace rh::gui {

// The component of the template's kind.
std::unique_ptr<Component> MakeComponent(Window& window, std::uint32_t id,
                                         const ComponentTemplate& from);

}  // namespace rh::gui
