#pragma once

#include "platform/gui/template.h"

namespace roseheart {

// The settings both show windows share: no caption, no border, the template rectangle 380 x 250
// created centred on the screen, visible, no taskbar button, not on top, Esc does not close.
rh::gui::WindowTemplate ShowWindowSettings(const char* name);

}  // namespace roseheart
