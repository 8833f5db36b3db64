#pragma once

#include "platform/text/font_request.h"

namespace rh::gui {

// The font of the run time's own parts, its message boxes and popup menus: "宋体" (Song
// typeface) at 14 pixels.
inline const text::FontRequest kSystemFont{"\xcb\xce\xcc\xe5", 14, false};

}  // namespace rh::gui
