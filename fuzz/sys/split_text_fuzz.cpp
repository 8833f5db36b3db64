// The first byte gives the separator's length (0 to 3), the next bytes the separator, the rest
// the text. Joining the elements with the separator must give the text back up to its first
// zero byte, except for one separator at its very end. Counting gives as many elements, and a
// limit gives the first of them. Lines counted in two pieces, cut where the limit byte says, are
// as many as the split at CR LF gives.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sys/split_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string separator = input.substr(0, data[0] % 4);
  std::string text = input.substr(separator.size());

  std::vector<std::string> elements = rh::sys::SplitText(text, separator);

  std::string cut = separator.substr(0, separator.find('\0'));
  std::string whole = text.substr(0, text.find('\0'));
  std::string joined;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) joined += cut;
    joined += elements[i];
  }
  if (joined != whole && joined + cut != whole) std::abort();
  if (whole.empty() != elements.empty()) std::abort();
  if (rh::sys::CountSplitElements(text, separator) != elements.size()) std::abort();
  const std::size_t limit = data[0] / 4 % 8;
  std::vector<std::string> first = rh::sys::SplitText(text, separator, limit);
  if (first.size() != std::min(limit, elements.size()) ||
      !std::equal(first.begin(), first.end(), elements.begin())) {
    std::abort();
  }
  rh::sys::LineCounter lines;
  const std::size_t at = std::min<std::size_t>(data[0], text.size());
  lines.Add(std::string_view(text).substr(0, at));
  lines.Add(std::string_view(text).substr(at));
  if (lines.Count() != rh::sys::SplitText(text, "\r\n").size()) std::abort();
  return 0;
}
