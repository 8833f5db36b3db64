#include "platform/sys/split_text.h"

#include <gtest/gtest.h>

namespace rh::sys {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  std::string text;
  std::string separator;
  Lines expected;
};

TEST(SplitTextTest, FollowsTheSplitRule) {
  const std::string crLf = "\r\n";
  const SplitCase cases[] = {
      {"a", crLf, {"a"}},
      {"a\r\nb", crLf, {"a", "b"}},
      {"a\r\nb\r\n", crLf, {"a", "b"}},
      {"a\r\n\r\nb", crLf, {"a", "", "b"}},
      {"\r\na", crLf, {"", "a"}},
      {"\r\n", crLf, {""}},
      {"a\r\n\r\n", crLf, {"a", ""}},
      {"a\nb\n", crLf, {"a\nb\n"}},  // LF alone does not separate
      {"", crLf, {}},
      {"", "", {}},
      {"a|b", "", {"a|b"}},
      {"||", "|", {"", ""}},
      {"ab", "abc", {"ab"}},  // shorter than the separator
      {"x\xb0\xa1y", "\xb0\xa1", {"x", "y"}},
      // A separator byte inside a two-byte character does not separate.
      {"\x81|x|y", "|", {"\x81|x", "y"}},
      {"\xb0\xa1\xa1\xb0", "\xa1\xa1", {"\xb0\xa1\xa1\xb0"}},
      // A lead byte standing last ends the scan but still belongs to the last element.
      {"a|\x81", "|", {"a", "\x81"}},
      {"a|b\x81", "|", {"a", "b\x81"}},
      // The text ends at a zero byte, also right after a lead byte.
      {std::string("a|\x81\0|b", 6), "|", {"a", "\x81"}},
      {std::string("a|b\0|c", 6), "|", {"a", "b"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitText(c.text, c.separator), c.expected)
        << "text \"" << c.text << "\" separator \"" << c.separator << "\"";
    EXPECT_EQ(CountSplitElements(c.text, c.separator), c.expected.size()) << c.text;
    // A limit gives the first elements alone, each as it would be without the limit.
    for (std::size_t limit = 0; limit <= c.expected.size(); ++limit) {
      const std::vector<std::string> first(c.expected.begin(),
                                           c.expected.begin() + static_cast<std::ptrdiff_t>(limit));
      EXPECT_EQ(SplitText(c.text, c.separator, limit), first) << c.text << " limit " << limit;
    }
  }
}

// Counted in pieces, wherever the text is cut, the lines are as many as the whole text splits into.
TEST(LineCounterTest, CountsAsTheSplitWhereverThePiecesAreCut) {
  const std::string texts[] = {
      "",          "a",           "a\r\nb",       "a\r\nb\r\n",       "\r\n",
      "\r\r\n",     "a\r",          "a\nb\n",        "\r\n\r\n\r\n",     "x\xb0\xa1\r\ny",
      "\x81\r\nb",  "a\r\n\x81",    "\x81",          "\xb0\r\r\n",       std::string("a\0\r\nb", 5),
      std::string("a\r\n\0", 4), std::string("\x81\0\r\n", 4),
  };
  for (const std::string& text : texts) {
    const std::size_t expected = CountSplitElements(text, "\r\n");
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      LineCounter lines;
      lines.Add(std::string_view(text).substr(0, cut));
      lines.Add(std::string_view(text).substr(cut));
      EXPECT_EQ(lines.Count(), expected) << '"' << text << "\" cut at " << cut;
    }
    LineCounter byByte;
    for (char c : text) byByte.Add(std::string_view(&c, 1));
    EXPECT_EQ(byByte.Count(), expected) << '"' << text << "\" byte by byte";
  }
}

}  // namespace
}  // namespace rh::sys
