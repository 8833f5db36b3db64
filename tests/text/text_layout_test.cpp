/*
 * Checks WrapLines, which splits a text into line spans from one advance per character, a maximum
 * width and a maximum line count; each table case gives the lines it expects as substrings.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rh::text {
namespace {

constexpr int kAdvance = 10;

struct WrapCase {
  const char* name;
  std::u32string text;
  int maxWidth;
  std::vector<std::u32string> lines;  // each line as [begin, end) of the text
  // High enough that no case stops early unless it sets its own limit.
  std::size_t maxLines = 100;
  friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class WrapLinesTest : public testing::TestWithParam<WrapCase> {};

// Every character is 10 pixels wide, so a width of 40 holds four.
TEST_P(WrapLinesTest, BreaksWhereAllowed) {
  const WrapCase& c = GetParam();
  std::vector<int> advances(c.text.size(), kAdvance);
  // maxWidth and maxLines come straight from the case; NarrowerThanOneCharacter shows a line still
  // takes one character when none fits.
  std::vector<LineSpan> spans = WrapLines(c.text, advances, c.maxWidth, c.maxLines);
  std::vector<std::u32string> lines;
  for (const LineSpan& span : spans) {
    std::u32string line = c.text.substr(span.begin, span.end - span.begin);
    lines.push_back(line);
    // A span's width counts up to its last non-space character: "abcd    " in SpacesHangAtTheEdge
    // spans eight characters but is 40 wide, and an all-space or empty line is 0.
    std::size_t ink = line.find_last_not_of(U' ');
    EXPECT_EQ(span.width, ink == std::u32string::npos ? 0 : kAdvance * static_cast<int>(ink + 1))
        << "line " << lines.size();
  }
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapLinesTest,
    testing::Values(
        WrapCase{"CjkBreaksAnywhere", U"一二三四五六七八九", 40, {U"一二三四", U"五六七八", U"九"}},
        WrapCase{"LatinBreaksAtSpaces", U"ab cd efgh ij", 40, {U"ab ", U"cd ", U"efgh ", U"ij"}},
        WrapCase{"LongWordBrokenBetweenCharacters", U"abcdefghij", 40, {U"abcd", U"efgh", U"ij"}},
        WrapCase{"LongWordStartsItsOwnLine", U"a bcdefgh", 40, {U"a ", U"bcde", U"fgh"}},
        WrapCase{"SpacesHangAtTheEdge", U"abcd    ef", 40, {U"abcd    ", U"ef"}},
        WrapCase{"LeadingSpacesKept", U"  ab", 40, {U"  ab"}},
        WrapCase{"CrLfBreaksAndEmptyLinesStay", U"ab\r\n\r\ncd", 40, {U"ab", U"", U"cd"}},
        WrapCase{"LoneLfAndCrBreak", U"ab\ncd\ref", 40, {U"ab", U"cd", U"ef"}},
        WrapCase{"TrailingCrLfEndsWithEmptyLine", U"ab\r\n", 40, {U"ab", U""}},
        WrapCase{"EmptyText", U"", 40, {U""}},
        WrapCase{"CjkThenLatin", U"中文abc", 40, {U"中文", U"abc"}},
        WrapCase{"NoLineStartsWithClosingPunctuation", U"一二三四，五", 40, {U"一二三", U"四，五"}},
        WrapCase{"NoLineEndsWithOpeningPunctuation", U"一二三（四）", 40, {U"一二三", U"（四）"}},
        WrapCase{"NarrowerThanOneCharacter", U"ab", 5, {U"a", U"b"}},
        WrapCase{"ZeroWidth", U"一 b", 0, {U"一 ", U"b"}},
        WrapCase{"StopsAtMaxLines", U"一二三四五六七八九", 40, {U"一二三四", U"五六七八"}, 2},
        WrapCase{"EmptyLinesCountTowardsMaxLines", U"\r\n\r\n\r\nab", 40, {U"", U""}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Fewer advances than characters give no lines at all, whereas an empty text still gives one empty
// line.
TEST(WrapLinesTest, ShortAdvancesGiveNoLines) {
  std::vector<int> advances(2, kAdvance);
  EXPECT_TRUE(WrapLines(U"abc", advances, 40, 10).empty());
}

}  // namespace
}  // namespace rh::text
