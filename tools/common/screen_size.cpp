/*
 * Reads a "WxH" screen size: the text is split at its first 'x', and Side checks each part on its
 * own.
 */
#include "tools/common/screen_size.h"

#include <charconv>

namespace roseheart::tools {
namespace {

std::optional<int> Side(std::string_view digits) {
  int value = 0;
  // The leading-digit test is needed because from_chars alone would accept a '-' sign.
  if (digits.empty() || digits[0] < '0' || digits[0] > '9') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Anything after the digits fails, so "1080x2" as a height part is refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (value < 1 || value > kLargestScreenSide) return std::nullopt;
  return value;
}

}  // namespace

std::optional<rh::gfx::Size> ParseScreenSize(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  std::optional<int> width = Side(text.substr(0, x));
  std::optional<int> height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return rh::gfx::Size{*width, *height};
}

}  // namespace roseheart::tools
