#include "tools/common/parse_text.h"

#include <algorithm>
#include <charconv>

#include "tools/common/hex.h"

namespace roseheart::tools {

std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t max) {
  // from_chars would take a leading minus sign; a time or a position never has one.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > max) {
    return std::nullopt;
  }
  return value;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Found(std::string_view text) {
  // A line of binary junk should neither flood the terminal nor cut the error line short.
  constexpr std::size_t kLongest = 40;
  if (text.empty()) return "nothing";
  std::string shown;
  for (char c : text.substr(0, kLongest)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      shown += c;
    } else {
      shown += "\\x" + tools::Hex(std::string(1, c));
    }
  }
  if (text.size() > kLongest) shown += "...";
  return Quoted(shown);
}

}  // namespace roseheart::tools
