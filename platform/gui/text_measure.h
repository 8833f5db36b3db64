#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/shared_renderer.h"

namespace rh::gui {

// The width in pixels of the ink of `gbk` set on one line in `font`.
int MeasureLine(std::string_view gbk, const text::FontRequest& font);

// The text cut at its line breaks (CR LF, or a lone LF or CR).
std::vector<std::string_view> SplitParagraphs(std::string_view gbk);

}  // namespace rh::gui
