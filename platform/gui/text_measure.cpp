#include "platform/gui/text_measure.h"

#include <algorithm>

namespace rh::gui {
namespace {

// Wider than any box of the run time; a longer line is only measured up to here.
constexpr int kMeasureWidth = 4096;

}  // namespace

int MeasureLine(std::string_view gbk, const text::FontRequest& font) {
  return std::min(text::MeasureText(gbk, font).inkWidth, kMeasureWidth);
}

std::vector<std::string_view> SplitParagraphs(std::string_view gbk) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    if (gbk[i] != '\r' && gbk[i] != '\n') continue;
    lines.push_back(gbk.substr(start, i - start));
    if (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(gbk.substr(start));
  return lines;
}

}  // namespace rh::gui
