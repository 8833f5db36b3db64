#pragma once

#include <string>

#include "platform/gfx/geometry.h"
#include "tools/common/show_timeline.h"

namespace roseheart::preview {

// When the show of `contentFolder` does what on a screen of `screen` size, with its settings and
// subtitle read as the show reads them.
tools::ShowTimeline ShowTimelineOf(const std::string& contentFolder, rh::gfx::Size screen);

// What --list-roses prints for that show: a comment line, then one line per rose with its tag,
// the centre of its picture on the screen and the virtual time it appears, ready to be copied
// into an input script.
std::string ListRoses(const std::string& contentFolder, rh::gfx::Size screen);

}  // namespace roseheart::preview
