#pragma once

#include <optional>
#include <string_view>

#include "platform/gfx/geometry.h"

namespace roseheart::tools {

// The largest side of a screen that the tools simulate.
constexpr int kLargestScreenSide = 8192;

// The screen size that `text` gives as WxH in decimal digits, such as 1920x1080, each side from
// 1 to kLargestScreenSide; nothing for anything else.
std::optional<rh::gfx::Size> ParseScreenSize(std::string_view text);

}  // namespace roseheart::tools
