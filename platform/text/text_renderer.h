#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/geometry.h"
#include "platform/text/font_library.h"
#include "platform/text/font_request.h"
#include "platform/text/font_set.h"
#include "platform/text/layout.h"
#include "platform/text/line_measure.h"
#include "platform/text/text_cache.h"

namespace rh::text {

// Lays out and renders GBK texts into coverage masks, with its own faces, glyphs and cache of
// results. Every call is serialised by one lock, so any thread may call.
class TextRenderer {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 32u << 20;
  // A box with more pixels than this, or a side this long, renders as an empty mask.
  static constexpr long long kMaxBoxPixels = 64LL << 20;
  static constexpr int kMaxBoxSide = 16384;
  // Pixel heights are held to this range, so that a broken template cannot ask for huge glyphs.
  static constexpr int kMinPixelHeight = 1;
  static constexpr int kMaxPixelHeight = 256;
  // How much of a wrapped text is laid out first: more than a screen full of ordinary lines.
  static constexpr std::size_t kFirstWrappedBytes = 64u << 10;
  // Longer texts are rendered each time they are asked for, not kept in the cache.
  static constexpr std::size_t kMaxCachedTextBytes = 1u << 20;

  explicit TextRenderer(std::size_t cacheBytes = kDefaultCacheBytes);

  // A mask of exactly `box` size holding `gbk` laid out by `layout` in `font`; equal requests
  // share one mask while it is cached.
  std::shared_ptr<const gfx::AlphaMask> Render(std::string_view gbk, const FontRequest& font,
                                               Layout layout, gfx::Size box);

  // What `gbk` takes set on one line, from the glyphs' metrics alone: nothing is rendered or
  // kept. The ink width is that of Render(gbk, font, Layout::SingleLineCentred, box) in any box
  // wide enough. Line ends and other control characters take no room.
  LineMeasure Measure(std::string_view gbk, const FontRequest& font);

  // Forgets the rendered texts, not the glyphs: for measuring the cost of a first rendering.
  void ClearCache();

 private:
  std::shared_ptr<const gfx::AlphaMask> Draw(std::string_view gbk, const FontRequest& font,
                                             Layout layout, gfx::Size box);
  FontSet& Fonts(const FontRequest& font);

  std::mutex mutex_;
  FontLibrary library_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontSet>> fontSets_;  // face, size*2+bold
  TextCache cache_;
};

}  // namespace rh::text
