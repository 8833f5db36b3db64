#include "platform/text/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace rh::text {
namespace {

struct GbkCase {
  const char* name;
  std::string gbk;
  std::u32string unicode;
  friend void PrintTo(const GbkCase& c, std::ostream* os) { *os << c.name; }
};

class GbkToUnicodeTest : public testing::TestWithParam<GbkCase> {};

TEST_P(GbkToUnicodeTest, DecodesAndResynchronises) {
  EXPECT_EQ(GbkToUnicode(GetParam().gbk), GetParam().unicode);
}

// The bytes come from `iconv -t GBK` where the character is assigned; the user-defined areas map
// to the private-use area in the order of the code page's own table.
INSTANTIATE_TEST_SUITE_P(
    Table, GbkToUnicodeTest,
    testing::Values(
        GbkCase{"Ascii", "Hi 1|\r\n", U"Hi 1|\r\n"},
        GbkCase{"EmbeddedZero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        // 未导入姓名
        GbkCase{"Hanzi", "\xce\xb4\xb5\xbc\xc8\xeb\xd0\xd5\xc3\xfb",
                U"\u672a\u5bfc\u5165\u59d3\u540d"},
        // 退出程序
        GbkCase{"HanziWithAscii", "x\xcd\xcb\xb3\xf6y", U"x\u9000\u51fay"},
        GbkCase{"FullwidthSpaceAndMiddleDot", "\xa1\xa1\xa1\xa4", U"\u3000\u00b7"},
        GbkCase{"TrailBelow0x80", "\x81\x40\xfe\x4f", U"\u4e02\ufa29"},
        GbkCase{"EuroSign", "\x80", U"\u20ac"},
        GbkCase{"UserDefinedAreas", "\xaa\xa1\xaf\xfe\xf8\xa1\xfe\xfe\xa1\x40\xa7\xa0",
                U"\ue000\ue233\ue234\ue4c5\ue4c6\ue765"},
        GbkCase{"Byte0xFF",
                "a\xff"
                "b",
                U"a\ufffdb"},
        GbkCase{"TruncatedLead", "a\xce", U"a\ufffd"},
        GbkCase{"LeadThenDigit",
                "\xce"
                "0",
                U"\ufffd0"},
        // 'A' is a trail byte, so a lead byte takes it: the pair is a character, not a lead.
        GbkCase{"LeadThenLetter",
                "\xce"
                "A",
                U"\u871b"},
        GbkCase{"LeadThen0x7F", "\xce\x7f", U"\ufffd\x7f"},
        GbkCase{"LeadThen0xFF", "\xce\xff", U"\ufffd\ufffd"},
        GbkCase{"LeadThenControl", "\xb5\r\n", U"\ufffd\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GbkToUtf8Test, EncodesEveryLength) {
  // 未 (three bytes), € (three bytes), · (two bytes), a, and a replacement character.
  EXPECT_EQ(GbkToUtf8("\xce\xb4\x80\xa1\xa4"
                      "a\xff"),
            "\xe6\x9c\xaa\xe2\x82\xac\xc2\xb7"
            "a\xef\xbf\xbd");
  EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(GbkToUnicodeTest, EveryGridCellDecodesToOneCharacter) {
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::u32string u = GbkToUnicode(pair);
      ASSERT_EQ(u.size(), 1u) << std::hex << lead << " " << trail;
      EXPECT_GE(u[0], 0x80u) << std::hex << lead << " " << trail;
      EXPECT_NE(u[0], 0xFFFDu) << std::hex << lead << " " << trail;
    }
  }
}

// Every character that GBK holds goes back to the bytes it came from, so an import followed by
// the show's reading gives the text that was written. The one exception is the euro sign, which
// both 0x80 and 0xA2 0xE3 give, and which goes back to the single byte.
TEST(AppendGbkTest, EncodesEveryGridCellBackToItsBytes) {
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F || (lead == 0xA2 && trail == 0xE3)) continue;
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::string back;
      ASSERT_TRUE(AppendGbk(GbkToUnicode(pair)[0], back)) << std::hex << lead << " " << trail;
      EXPECT_EQ(back, pair) << std::hex << lead << " " << trail;
    }
  }
}

TEST(AppendGbkTest, RefusesWhatGbkCannotHold) {
  std::string out;
  for (char32_t c : {U'\U0001F339', U'\u0e01', U'\ufffd', U'\0'}) {
    EXPECT_FALSE(AppendGbk(c, out)) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(out, "");
  for (char32_t c : {U'a', U'\u20ac', U'\u7eff', U'\r'}) EXPECT_TRUE(AppendGbk(c, out));
  EXPECT_EQ(out, "a\x80\xc2\xcc\r");
}

}  // namespace
}  // namespace rh::text
