#pragma once

#include <string>

#include "platform/gfx/geometry.h"

namespace roseheart::preview {

// What --list-roses prints for the show of `contentFolder` on a screen of `screen` size: a
// comment line, then one line per rose with its tag, the centre of its picture on the screen
// and the virtual time it appears, ready to be copied into an input script.
std::string ListRoses(const std::string& contentFolder, rh::gfx::Size screen);

}  // namespace roseheart::preview
