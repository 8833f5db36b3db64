#include "platform/text/text_renderer.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/text/text_layout.h"

namespace rh::text {
namespace {

int FloorHalf(long long v) {
  return static_cast<int>(v >= 0 ? v / 2 : -((-v + 1) / 2));
}

bool IsDrawable(gfx::Size box) {
  return box.width > 0 && box.height > 0 && box.width < TextRenderer::kMaxBoxSide &&
         box.height < TextRenderer::kMaxBoxSide &&
         static_cast<long long>(box.width) * box.height <= TextRenderer::kMaxBoxPixels;
}

// A glyph placed in the box: its top-left corner at (x, y).
struct Placed {
  const Glyph* glyph;
  int x;
  int y;
  gfx::Rect Area() const { return {x, y, glyph->width, glyph->height}; }
};

// Lays `placed` into `mask`, clipped to its ink. Where two glyphs overlap (emboldened ones can),
// the stronger coverage wins rather than the sum, so the overlap does not show as a darker seam.
void Stamp(const Placed& placed, gfx::AlphaMask& mask) {
  const gfx::Rect area = placed.Area().Intersected(mask.ink);
  if (area.IsEmpty()) return;
  const Glyph& glyph = *placed.glyph;
  for (int row = area.y; row < area.Bottom(); ++row) {
    const std::uint8_t* src = glyph.coverage.data() +
                              static_cast<std::size_t>(row - placed.y) * glyph.width +
                              (area.x - placed.x);
    std::uint8_t* dst = mask.coverage.data() +
                        static_cast<std::size_t>(row - mask.ink.y) * mask.ink.width +
                        (area.x - mask.ink.x);
    for (int i = 0; i < area.width; ++i) dst[i] = std::max(dst[i], src[i]);
  }
}

FontRequest WithSaneHeight(const FontRequest& font) {
  FontRequest sane = font;
  sane.pixelHeight =
      std::clamp(font.pixelHeight, TextRenderer::kMinPixelHeight, TextRenderer::kMaxPixelHeight);
  return sane;
}

int ClampedWidth(long long width) {
  return static_cast<int>(std::min<long long>(width, 1 << 30));
}

}  // namespace

TextRenderer::TextRenderer(std::size_t cacheBytes) : cache_(cacheBytes) {}

std::shared_ptr<const gfx::AlphaMask> TextRenderer::Render(std::string_view gbk,
                                                           const FontRequest& font, Layout layout,
                                                           gfx::Size box) {
  FontRequest wanted = WithSaneHeight(font);
  std::lock_guard lock(mutex_);
  // The cache keeps a copy of each text as its key; a text longer than any caption but a long
  // page of text is not worth that copy, and its label keeps the mask it is given.
  if (gbk.size() > kMaxCachedTextBytes) return Draw(gbk, wanted, layout, box);
  TextKey key{gbk, wanted.face, wanted.pixelHeight, wanted.bold, layout, box};
  if (auto hit = cache_.Find(key)) return hit;
  auto mask = Draw(gbk, wanted, layout, box);
  cache_.Insert(key, mask);
  return mask;
}

LineMeasure TextRenderer::Measure(std::string_view gbk, const FontRequest& font) {
  std::lock_guard lock(mutex_);
  FontSet& fonts = Fonts(WithSaneHeight(font));
  if (!fonts.IsUsable()) return {};
  long long pen = 0;
  // The ink's left and right edges; as Render stamps them, glyphs without pixels leave none.
  long long inkLeft = 0;
  long long inkRight = 0;
  bool inked = false;
  for (char32_t c : GbkToUnicode(gbk)) {
    const Glyph& glyph = fonts.GlyphFor(c);
    if (glyph.width > 0 && glyph.height > 0) {
      const long long left = pen + glyph.left;
      inkLeft = inked ? std::min(inkLeft, left) : left;
      inkRight = inked ? std::max(inkRight, left + glyph.width) : left + glyph.width;
      inked = true;
    }
    pen += glyph.advance;
  }
  return {ClampedWidth(pen), ClampedWidth(inkRight - inkLeft), fonts.LineHeight()};
}

void TextRenderer::ClearCache() {
  std::lock_guard lock(mutex_);
  cache_.Clear();
}

FontSet& TextRenderer::Fonts(const FontRequest& font) {
  auto key = std::make_pair(font.face, font.pixelHeight * 2 + (font.bold ? 1 : 0));
  auto it = fontSets_.find(key);
  if (it == fontSets_.end()) {
    it = fontSets_.emplace(key, std::make_unique<FontSet>(library_, font)).first;
  }
  return *it->second;
}

std::shared_ptr<const gfx::AlphaMask> TextRenderer::Draw(std::string_view gbk,
                                                         const FontRequest& font, Layout layout,
                                                         gfx::Size box) {
  auto mask = std::make_shared<gfx::AlphaMask>();
  if (!IsDrawable(box)) return mask;
  mask->width = box.width;
  mask->height = box.height;
  FontSet& fonts = Fonts(font);
  if (!fonts.IsUsable()) return mask;

  const int lineHeight = fonts.LineHeight();
  std::u32string text;
  std::vector<const Glyph*> glyphs;
  std::vector<int> advances;
  // Converts and measures the text's first `bytes` bytes; the last character is left out when
  // the text goes on, as the cut may fall inside it.
  auto prepare = [&](std::size_t bytes) {
    text = GbkToUnicode(gbk.substr(0, bytes));
    if (bytes < gbk.size() && !text.empty()) text.pop_back();
    glyphs.resize(text.size());
    advances.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      glyphs[i] = &fonts.GlyphFor(text[i]);
      advances[i] = glyphs[i]->advance;
    }
  };
  std::vector<LineSpan> lines;
  int top = 0;
  if (layout == Layout::SingleLineCentred) {
    prepare(gbk.size());
    long long width = std::accumulate(advances.begin(), advances.end(), 0LL);
    lines.push_back({0, text.size(), ClampedWidth(width)});
    top = FloorHalf(static_cast<long long>(box.height) - lineHeight);
  } else {
    // Only the lines that reach into the box are laid out; the rest would be cut off anyway.
    // So only the start of a long text is converted and measured: enough once the lines it
    // gives fill the box and end well before it does, since the characters after the last
    // line's end cannot change them. Otherwise twice as much is tried.
    auto visibleLines = static_cast<std::size_t>((box.height + lineHeight - 1) / lineHeight);
    for (std::size_t bytes = kFirstWrappedBytes;; bytes *= 2) {
      prepare(bytes);
      lines = WrapLines(text, advances, box.width, visibleLines);
      if (bytes >= gbk.size() ||
          (lines.size() == visibleLines && lines.back().end + 2 < text.size())) {
        break;
      }
    }
  }

  // The glyphs are placed first, so that the mask holds only the part of the box they cover.
  const gfx::Rect whole{0, 0, box.width, box.height};
  std::vector<Placed> placed;
  for (const LineSpan& line : lines) {
    long long x = FloorHalf(static_cast<long long>(box.width) - line.width);
    int baseline = top + fonts.Ascender();
    for (std::size_t i = line.begin; i < line.end && x < box.width; ++i) {
      const Glyph& glyph = *glyphs[i];
      if (x + glyph.left + glyph.width > 0) {
        Placed one{&glyph, static_cast<int>(x) + glyph.left, baseline - glyph.top};
        const gfx::Rect area = one.Area().Intersected(whole);
        if (!area.IsEmpty()) {
          mask->ink = mask->ink.United(area);
          placed.push_back(one);
        }
      }
      x += glyph.advance;
    }
    top += lineHeight;
  }
  mask->coverage.assign(static_cast<std::size_t>(mask->ink.width) * mask->ink.height, 0);
  for (const Placed& one : placed) Stamp(one, *mask);
  return mask;
}

}  // namespace rh::text
