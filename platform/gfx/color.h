#pragma once

#include <cstdint>
#include <optional>

namespace rh::gfx {

// A pixel as 0xAARRGGBB in a 32-bit word (the layout of SDL's ARGB8888 and of X11 TrueColor).
using Pixel = std::uint32_t;

constexpr Pixel kOpaque = 0xFF000000u;

constexpr Pixel MakePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  return (Pixel{a} << 24) | (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr std::uint8_t RedOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t GreenOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t BlueOf(Pixel p) {
  return static_cast<std::uint8_t>(p);
}
constexpr std::uint8_t AlphaOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 24);
}

// Colours are given as Windows colour values, 0x00BBGGRR with red in the low byte. Only the
// low 24 bits count; the result is opaque.
constexpr Pixel PixelFromColorRef(std::int32_t colorRef) {
  auto v = static_cast<std::uint32_t>(colorRef);
  return MakePixel(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v >> 16));
}

// Two pixels are the same colour when red, green and blue agree; alpha is not compared.
constexpr bool SameColor(Pixel a, Pixel b) {
  return ((a ^ b) & 0x00FFFFFFu) == 0;
}

// Two colour keys are the same when neither is set, or both are set to the same colour. An unset
// key's value is never read, not even by a comparison that the optimiser makes branch-free.
constexpr bool SameKey(std::optional<Pixel> a, std::optional<Pixel> b) {
  return a.has_value() == b.has_value() && SameColor(a.value_or(0), b.value_or(0));
}

// `src` laid over `dst`, both with straight (not premultiplied) alpha. Over an opaque `dst` this
// is the usual mix of the two colours by the alpha of `src`; over a transparent one the colour
// of `src` is kept, so that text drawn into a clear bitmap keeps clean edges.
constexpr Pixel BlendOver(Pixel dst, Pixel src) {
  std::uint32_t sa = AlphaOf(src);
  if (sa == 255) return src;
  if (sa == 0) return dst;
  // Alpha scaled by 255 on both factors, so that one rounding division gives each channel.
  std::uint32_t srcWeight = sa * 255;
  std::uint32_t dstWeight = AlphaOf(dst) * (255 - sa);
  std::uint32_t total = srcWeight + dstWeight;
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>((s * srcWeight + d * dstWeight + total / 2) / total);
  };
  return MakePixel(mix(RedOf(src), RedOf(dst)), mix(GreenOf(src), GreenOf(dst)),
                   mix(BlueOf(src), BlueOf(dst)), static_cast<std::uint8_t>((total + 127) / 255));
}

}  // namespace rh::gfx
