#pragma once

#include <cstdint>

namespace rh::text {

// The double-byte codes of code page 936: a lead byte 0x81-0xFE, then a trail byte 0x40-0xFE
// other than 0x7F. Every cell of this grid holds a character; the user-defined areas map to the
// private-use area, as on the system whose content files these are.
inline constexpr int kGbkLeadCount = 0xFE - 0x81 + 1;
inline constexpr int kGbkTrailCount = 0xFE - 0x40;  // 0x40-0xFE without 0x7F

extern const std::uint16_t kGbkPairs[kGbkLeadCount * kGbkTrailCount];

}  // namespace rh::text
