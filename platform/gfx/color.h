#pragma once

#include <cstdint>

namespace rh::gfx {

// A pixel as 0xAARRGGBB in a 32-bit word (the layout of SDL's ARGB8888 and of X11 TrueColor).
using Pixel = std::uint32_t;

constexpr Pixel kOpaque = 0xFF000000u;

constexpr Pixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr std::uint8_t RedOf(Pixel p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t GreenOf(Pixel p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t BlueOf(Pixel p) { return static_cast<std::uint8_t>(p); }
constexpr std::uint8_t AlphaOf(Pixel p) { return static_cast<std::uint8_t>(p >> 24); }

// The show's colours are Windows colour values, 0x00BBGGRR with red in the low byte. Only the
// low 24 bits count; the result is opaque.
constexpr Pixel PixelFromColorRef(std::int32_t colorRef) {
  auto v = static_cast<std::uint32_t>(colorRef);
  return MakePixel(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v >> 16));
}

// Two pixels are the same colour when red, green and blue agree; alpha is not compared.
constexpr bool SameColor(Pixel a, Pixel b) { return ((a ^ b) & 0x00FFFFFFu) == 0; }

}  // namespace rh::gfx
