/*
 * Renders any bytes as text, in both centred layouts, with one renderer kept across runs. It traps
 * unless the mask matches the box and its coverage fills exactly the ink rectangle.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/gbk.h"
#include "platform/text/text_renderer.h"

// Any bytes as GBK text, in both layouts; the first two bytes pick the box and the font size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static rh::text::TextRenderer renderer(1 << 20);
  if (size < 2) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  rh::text::GbkToUtf8(text);
  // Widths run 1 to 64; data[0] / 64 is 0 to 3, giving heights 1, 17, 33 or 49.
  rh::gfx::Size box{1 + data[0] % 64, 1 + data[0] / 64 * 16};
  // Sizes run 8 to 23, and the top bit of data[1] sets the flag.
  rh::text::FontRequest font{"\xcb\xce\xcc\xe5", 8 + data[1] % 16, (data[1] & 0x80) != 0};
  for (auto layout : {rh::text::Layout::SingleLineCentred, rh::text::Layout::WrappedCentred}) {
    auto mask = renderer.Render(text, font, layout, box);
    const rh::gfx::Rect ink = mask->ink;
    if (mask->width != box.width || mask->height != box.height ||
        ink.Intersected({0, 0, box.width, box.height}) != ink ||
        mask->coverage.size() != static_cast<std::size_t>(ink.width) * ink.height) {
      __builtin_trap();
    }
  }
  return 0;
}
