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

}  // namespace
}  // namespace rh::sys
