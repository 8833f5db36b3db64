#pragma once

#include <cstdint>

namespace roseheart {

// The show's colours, as Windows colour values (0x00BBGGRR).

// Magenta: the colour key of the subtitle window and of every rose.
inline constexpr std::int32_t kMagenta = 0xFF00FF;
// The text colour the label templates start with (red 0, green 136, blue 255), replaced at
// once by the configured colour.
inline constexpr std::int32_t kTemplateTextColor = 0xFF8800;
// The background picture box's colour where no picture covers it.
inline constexpr std::int32_t kLightGrey = 0xC0C0C0;

}  // namespace roseheart
