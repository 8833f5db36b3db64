#include "platform/sys/split_text.h"

#include <string_view>

namespace rh::sys {
namespace {

std::string_view UpToZero(const std::string& text) {
  std::string_view view(text);
  return view.substr(0, view.find('\0'));
}

}  // namespace

std::vector<std::string> SplitText(const std::string& text, const std::string& separator) {
  std::string_view rest = UpToZero(text);
  std::string_view cut = UpToZero(separator);
  if (rest.empty()) return {};
  if (cut.empty()) return {std::string(rest)};

  std::vector<std::string> elements;
  std::size_t start = 0;
  std::size_t at = 0;
  while (rest.size() - at >= cut.size()) {
    if (rest.compare(at, cut.size(), cut) == 0) {
      elements.emplace_back(rest.substr(start, at - start));
      at += cut.size();
      start = at;
    } else if (static_cast<unsigned char>(rest[at]) >= 0x80) {
      if (at + 1 == rest.size()) break;
      at += 2;
    } else {
      ++at;
    }
  }
  if (start < rest.size()) elements.emplace_back(rest.substr(start));
  return elements;
}

}  // namespace rh::sys
