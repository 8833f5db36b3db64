#pragma once

#include <cstdint>

#include "platform/gui/template.h"

namespace roseheart {

// A borderless, always-on-top window as large as the screen whose one label carries the subtitle
// on magenta; colour-keyed on magenta, so only the text shows and the rest lets the mouse through.
const rh::gui::WindowTemplate& SubtitleWindow();

// Makes the window colour-keyed and parks it, with its label, just below the screen.
void OnSubtitleWindowCreated();

// Adds the layered bit to the window's extended style and sets its layering attributes. True
// when the attributes were set. An alpha of 0 counts as 255.
bool MakeWindowColorKeyed(std::uintptr_t handle, std::int32_t keyColor, int alpha,
                          std::uint32_t flags);

}  // namespace roseheart
