#include "platform/text/text_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/text/shared_renderer.h"

namespace rh::text {
namespace {

const char* const kRendererSong = "\xcb\xce\xcc\xe5";                          // 宋体
const std::string kName = "\xce\xb4\xb5\xbc\xc8\xeb\xd0\xd5\xc3\xfb";  // 未导入姓名
const FontRequest kNameFont{kRendererSong, 14, true};
const FontRequest kSubtitleFont{kRendererSong, 16, true};

// The rows [first, last] of one run of rows with ink, and the columns their ink spans.
struct Band {
  int first = 0;
  int last = 0;
  int left = 0;
  int right = 0;  // the last column with ink
  double Centre() const { return (left + right) / 2.0; }
};

bool RowHasInk(const gfx::AlphaMask& m, int y) {
  for (int x = 0; x < m.width; ++x) {
    if (m.At(x, y) != 0) return true;
  }
  return false;
}

std::vector<Band> InkBands(const gfx::AlphaMask& m) {
  std::vector<Band> bands;
  for (int y = 0; y < m.height; ++y) {
    if (!RowHasInk(m, y)) continue;
    if (bands.empty() || bands.back().last != y - 1) bands.push_back({y, y, m.width, -1});
    Band& band = bands.back();
    band.last = y;
    for (int x = 0; x < m.width; ++x) {
      if (m.At(x, y) == 0) continue;
      band.left = std::min(band.left, x);
      band.right = std::max(band.right, x);
    }
  }
  return bands;
}

long long TotalCoverage(const gfx::AlphaMask& m) {
  long long sum = 0;
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) sum += m.At(x, y);
  }
  return sum;
}

class TextRendererTest : public testing::Test {
 protected:
  // The line height of a face follows from its metrics; measure it from two lines of ink.
  int LineHeight(const FontRequest& font) {
    auto mask = renderer_.Render("\xd2\xbb\r\n\xd2\xbb", font, Layout::WrappedCentred, {100, 100});
    std::vector<Band> bands = InkBands(*mask);  // 一, a single stroke per line
    EXPECT_EQ(bands.size(), 2u);
    return bands.size() == 2 ? bands[1].first - bands[0].first : 0;
  }

  TextRenderer renderer_;
};

// A mask stands for its whole box but holds only its ink: the box's size costs nothing.
TEST_F(TextRendererTest, MaskHasTheBoxSizeAndHoldsOnlyItsInkRectangle) {
  for (gfx::Size box : {gfx::Size{344, 32}, gfx::Size{1920, 1080}}) {
    auto mask = renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, box);
    ASSERT_EQ(mask->width, box.width);
    ASSERT_EQ(mask->height, box.height);
    ASSERT_EQ(mask->coverage.size(), static_cast<std::size_t>(mask->ink.width) * mask->ink.height);
    std::vector<Band> bands = InkBands(*mask);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(mask->ink,
              (gfx::Rect{bands[0].left, bands[0].first, bands[0].right - bands[0].left + 1,
                         bands[0].last - bands[0].first + 1}));
  }
}

TEST_F(TextRendererTest, InkRectangleHoldsClippedInk) {
  auto mask = renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, {9, 4});
  EXPECT_EQ(mask->ink.Intersected({0, 0, 9, 4}), mask->ink);
  ASSERT_FALSE(mask->ink.IsEmpty());
  ASSERT_EQ(mask->coverage.size(), static_cast<std::size_t>(mask->ink.width) * mask->ink.height);
}

TEST_F(TextRendererTest, SingleLineIsCentredBothWays) {
  for (gfx::Size box : {gfx::Size{344, 32}, gfx::Size{101, 25}, gfx::Size{90, 60}}) {
    auto mask = renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, box);
    std::vector<Band> bands = InkBands(*mask);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NEAR(bands[0].Centre(), (box.width - 1) / 2.0, 2.0) << box.width;
    EXPECT_NEAR((bands[0].first + bands[0].last) / 2.0, (box.height - 1) / 2.0, 2.0) << box.height;
    EXPECT_GE(bands[0].last - bands[0].first + 1, 11);  // the glyphs are 14 pixels high
  }
}

TEST_F(TextRendererTest, SingleLineWiderThanTheBoxIsClippedOnBothSides) {
  auto mask = renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, {30, 20});
  EXPECT_LE(mask->ink.x, 1);
  EXPECT_GE(mask->ink.Right(), 29);
}

TEST_F(TextRendererTest, SingleLineDrawsLineEndsAsNothing) {
  auto plain = renderer_.Render("ab", kNameFont, Layout::SingleLineCentred, {100, 20});
  auto broken = renderer_.Render("a\r\nb", kNameFont, Layout::SingleLineCentred, {100, 20});
  EXPECT_EQ(broken->ink, plain->ink);
  EXPECT_EQ(broken->coverage, plain->coverage);
}

TEST_F(TextRendererTest, WrappedLinesRunFromTheTopAtTheLineHeight) {
  int lineHeight = LineHeight(kSubtitleFont);
  ASSERT_GE(lineHeight, 16);
  ASSERT_LE(lineHeight, 21);  // the scroll allows 21 pixels for each line
  // 未导 / empty / 入姓名, each centred.
  auto mask = renderer_.Render("\xce\xb4\xb5\xbc\r\n\r\n\xc8\xeb\xd0\xd5\xc3\xfb", kSubtitleFont,
                               Layout::WrappedCentred, {301, 200});
  std::vector<Band> bands = InkBands(*mask);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_LT(bands[0].first, lineHeight / 2);
  EXPECT_LE(bands[0].last, lineHeight);
  EXPECT_GE(bands[1].first, 2 * lineHeight);
  EXPECT_LE(bands[1].last, 3 * lineHeight);
  for (const Band& band : bands) EXPECT_NEAR(band.Centre(), 150.0, 2.0);
  EXPECT_GT(bands[1].right - bands[1].left, bands[0].right - bands[0].left);
}

TEST_F(TextRendererTest, WrappedCjkFillsEachLineAndCentresIt) {
  int lineHeight = LineHeight(kSubtitleFont);
  // Ten times 一: with advances of about 17 pixels, three fit in 60.
  std::string text;
  for (int i = 0; i < 10; ++i) text += "\xd2\xbb";
  auto mask = renderer_.Render(text, kSubtitleFont, Layout::WrappedCentred, {60, 200});
  std::vector<Band> bands = InkBands(*mask);
  ASSERT_EQ(bands.size(), 4u);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_NEAR(bands[i].first, bands[0].first + static_cast<int>(i) * lineHeight, 1) << i;
    EXPECT_NEAR(bands[i].Centre(), 29.5, 2.0) << i;
  }
  EXPECT_GT(bands[0].right - bands[0].left, 40);  // three characters
  EXPECT_LT(bands[3].right - bands[3].left, 20);  // one character
}

TEST_F(TextRendererTest, WrappedLatinBreaksAtSpacesAndInsideLongWords) {
  auto words = renderer_.Render("Hello there", kSubtitleFont, Layout::WrappedCentred, {70, 100});
  EXPECT_EQ(InkBands(*words).size(), 2u);
  auto oneWord = renderer_.Render("Hellothere", kSubtitleFont, Layout::WrappedCentred, {70, 100});
  std::vector<Band> pieces = InkBands(*oneWord);
  EXPECT_EQ(pieces.size(), 2u);
  for (const Band& band : pieces) EXPECT_LE(band.right - band.left + 1, 70);
  auto wide = renderer_.Render("Hello there", kSubtitleFont, Layout::WrappedCentred, {300, 100});
  EXPECT_EQ(InkBands(*wide).size(), 1u);
}

TEST_F(TextRendererTest, WrappedTextIsCutOffAtTheBottomEdge) {
  int lineHeight = LineHeight(kSubtitleFont);
  std::string lines;
  for (int i = 0; i < 50; ++i) lines += "\xd2\xbb\r\n";  // 一, one stroke a line
  auto full =
      renderer_.Render(lines, kSubtitleFont, Layout::WrappedCentred, {100, 10 * lineHeight});
  std::vector<Band> strokes = InkBands(*full);
  ASSERT_EQ(strokes.size(), 10u);
  // A box that ends on the first row of the second stroke draws that row, halfway down its line.
  int bottom = strokes[1].first + 1;
  auto cut = renderer_.Render(lines, kSubtitleFont, Layout::WrappedCentred, {100, bottom});
  std::vector<Band> bands = InkBands(*cut);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].first, strokes[0].first);
  EXPECT_EQ(bands[1].first, bottom - 1);
  EXPECT_LT(bottom, 2 * lineHeight);
}

// A wrapped text far longer than its box shows is laid out only as far as the box reaches, in
// steps; what shows must be exactly what the whole text gives, for many short lines and for one
// endless paragraph.
TEST_F(TextRendererTest, LongWrappedTextDrawsAsItsStartDoes) {
  std::string manyLines, oneParagraph;
  while (manyLines.size() < 5 * TextRenderer::kFirstWrappedBytes) manyLines += "\xd2\xbb a\r\n";
  while (oneParagraph.size() < 5 * TextRenderer::kFirstWrappedBytes) oneParagraph += "\xb0\xa1 ab ";
  for (const std::string& text : {manyLines, oneParagraph}) {
    for (gfx::Size box : {gfx::Size{120, 90}, gfx::Size{1920, 1080}}) {
      auto whole = renderer_.Render(text, kSubtitleFont, Layout::WrappedCentred, box);
      // The first 2 * 64 KiB are more than either box can show.
      const std::string start = text.substr(0, 2 * TextRenderer::kFirstWrappedBytes);
      auto fromStart = renderer_.Render(start, kSubtitleFont, Layout::WrappedCentred, box);
      EXPECT_GT(TotalCoverage(*whole), 0);
      EXPECT_EQ(whole->coverage, fromStart->coverage) << box.width << "x" << box.height;
    }
  }
}

// Where the first step holds fewer lines than the box shows (characters that take no room),
// the layout goes on further into the text.
TEST_F(TextRendererTest, LongWrappedTextLaysOutAsFarAsTheBoxShows) {
  std::string text;
  for (int i = 0; i < 3; ++i) {
    text += std::string(TextRenderer::kFirstWrappedBytes, '\x01') + "\xd2\xbb\r\n";  // 一
  }
  auto mask = renderer_.Render(text, kSubtitleFont, Layout::WrappedCentred, {100, 100});
  EXPECT_EQ(InkBands(*mask).size(), 3u);
}

TEST_F(TextRendererTest, SyntheticBoldThickensTheStrokes) {
  FontRequest regular = kSubtitleFont;
  regular.bold = false;
  auto thin = renderer_.Render(kName, regular, Layout::SingleLineCentred, {200, 30});
  auto thick = renderer_.Render(kName, kSubtitleFont, Layout::SingleLineCentred, {200, 30});
  EXPECT_GT(TotalCoverage(*thick), TotalCoverage(*thin) * 5 / 4);
  EXPECT_GT(thick->ink.width, thin->ink.width);
}

TEST_F(TextRendererTest, MeasureGivesAdvanceWidthAndLineHeight) {
  LineMeasure one = renderer_.Measure("\xce\xb4", kSubtitleFont);  // 未
  EXPECT_EQ(one.height, LineHeight(kSubtitleFont));
  EXPECT_GE(one.width, 16);
  LineMeasure name = renderer_.Measure(kName, kSubtitleFont);
  EXPECT_EQ(name.width, 5 * one.width);
  EXPECT_EQ(renderer_.Measure(kName + "\r\n", kSubtitleFont), name);
  auto mask = renderer_.Render(kName, kSubtitleFont, Layout::SingleLineCentred, {300, 30});
  EXPECT_NEAR(mask->ink.width, name.width, 3);
  EXPECT_EQ(MeasureText(kName, kSubtitleFont), name);
}

TEST_F(TextRendererTest, BadBytesDrawAReplacementAndControlsDrawNothing) {
  EXPECT_TRUE(renderer_.Render("\x01\t\x7f\r\n", kNameFont, Layout::SingleLineCentred, {50, 20})
                  ->ink.IsEmpty());
  EXPECT_FALSE(
      renderer_.Render("\xff", kNameFont, Layout::SingleLineCentred, {50, 20})->ink.IsEmpty());
}

TEST_F(TextRendererTest, UnusableRequestsGiveSoundMasks) {
  EXPECT_TRUE(renderer_.Render(kName, kNameFont, Layout::WrappedCentred, {0, 10})->IsEmpty());
  EXPECT_TRUE(renderer_.Render(kName, kNameFont, Layout::WrappedCentred, {-5, 10})->IsEmpty());
  EXPECT_TRUE(
      renderer_.Render(kName, kNameFont, Layout::WrappedCentred, {100000, 100000})->IsEmpty());
  for (int pixelHeight : {0, -14, 100000}) {
    auto mask =
        renderer_.Render(kName, {kRendererSong, pixelHeight, true}, Layout::WrappedCentred, {64, 64});
    EXPECT_EQ(mask->width, 64) << pixelHeight;
    EXPECT_EQ(mask->ink.Intersected({0, 0, 64, 64}), mask->ink) << pixelHeight;
    EXPECT_EQ(mask->coverage.size(), static_cast<std::size_t>(mask->ink.width) * mask->ink.height)
        << pixelHeight;
  }
  auto tiny = renderer_.Render(kName, kNameFont, Layout::WrappedCentred, {1, 1});
  EXPECT_LE(tiny->coverage.size(), 1u);
}

TEST_F(TextRendererTest, EqualRequestsShareOneMask) {
  auto first = renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, {344, 32});
  EXPECT_EQ(renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, {344, 32}), first);
  EXPECT_NE(renderer_.Render(kName, kNameFont, Layout::SingleLineCentred, {344, 33}), first);
  EXPECT_NE(renderer_.Render(kName, kNameFont, Layout::WrappedCentred, {344, 32}), first);
  EXPECT_NE(renderer_.Render(kName, kSubtitleFont, Layout::SingleLineCentred, {344, 32}), first);
  EXPECT_NE(renderer_.Render(kName + "a", kNameFont, Layout::SingleLineCentred, {344, 32}), first);
  EXPECT_EQ(RenderText(kName, kNameFont, Layout::SingleLineCentred, {344, 32}),
            RenderText(kName, kNameFont, Layout::SingleLineCentred, {344, 32}));
}

TEST(TextRendererThreadTest, CallersOnSeveralThreadsGetEqualMasks) {
  // Only the newest mask stays cached, so alternating two texts makes the calls draw.
  TextRenderer renderer(0);
  auto expected = renderer.Render(kName, kSubtitleFont, Layout::WrappedCentred, {80, 80});
  std::vector<std::shared_ptr<const gfx::AlphaMask>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) {
    threads.emplace_back([&renderer, &result] {
      for (int i = 0; i < 20; ++i) {
        renderer.Render("x", kSubtitleFont, Layout::WrappedCentred, {80, 80});
        result = renderer.Render(kName, kSubtitleFont, Layout::WrappedCentred, {80, 80});
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) EXPECT_EQ(result->coverage, expected->coverage);
}

TEST(TextRendererCacheTest, EvictedMasksStayValidAndAreRenderedAgain) {
  TextRenderer renderer(1);  // keeps only the newest mask
  auto first = renderer.Render(kName, kNameFont, Layout::SingleLineCentred, {100, 100});
  auto copy = first->coverage;
  auto other = renderer.Render("x", kNameFont, Layout::SingleLineCentred, {100, 100});
  auto again = renderer.Render(kName, kNameFont, Layout::SingleLineCentred, {100, 100});
  EXPECT_NE(again, first);
  EXPECT_EQ(first->coverage, copy);
  EXPECT_EQ(again->coverage, copy);
  EXPECT_EQ(renderer.Render(kName, kNameFont, Layout::SingleLineCentred, {100, 100}), again);
}

TEST(TextRendererCacheTest, MeasuredInkIsTheRenderedInkAndKeepsNothing) {
  TextRenderer renderer(1);  // keeps only the newest mask
  auto kept = renderer.Render("x", kNameFont, Layout::SingleLineCentred, {100, 100});
  // Spaces at the ends take room but have no ink; an italic-like overhang or a bold glyph may
  // reach past its advance; a bad byte draws a replacement.
  const std::string texts[] = {kName, "x", "  x  ", "Wj/", "\x81", "\x01\t", "", " "};
  std::vector<int> widths;
  for (const std::string& text : texts) {
    for (const FontRequest& font : {kNameFont, kSubtitleFont, FontRequest{kRendererSong, 14, false}}) {
      widths.push_back(renderer.Measure(text, font).inkWidth);
    }
  }
  // Had the measures been cached, they would have pushed the one kept mask out.
  EXPECT_EQ(renderer.Render("x", kNameFont, Layout::SingleLineCentred, {100, 100}), kept);
  auto width = widths.begin();
  for (const std::string& text : texts) {
    for (const FontRequest& font : {kNameFont, kSubtitleFont, FontRequest{kRendererSong, 14, false}}) {
      auto mask = renderer.Render(text, font, Layout::SingleLineCentred, {400, 40});
      EXPECT_EQ(*width++, mask->ink.width) << text << " at " << font.pixelHeight;
    }
  }
  EXPECT_GT(widths.front(), 0);
}

}  // namespace
}  // namespace rh::text
