/*
 * Checks that source text is decoded from UTF-8 with or without a BOM, UTF-16LE, UTF-16BE or GBK,
 * and that re-encoding it for the show always gives the same GBK bytes with CR LF line ends. It
 * also checks the line count and a report of the input's own line ends. When no encoding reads the
 * bytes, the failure names the first bad byte by line, column, 1-based byte offset and value. A
 * character with no GBK form either stops encoding with a file:line:column message or becomes a
 * placeholder that is counted.
 */
#include "tools/import/source_text.h"

#include <gtest/gtest.h>

#include <string>

namespace roseheart::import {
namespace {

// 你好 and an "a", on two lines, then a final line end.
const std::string kGbk = "\xc4\xe3\xba\xc3\r\na\r\n";

// One table row: the bytes as an editor might save them, plus the expected encoding and line-end
// names. PrintTo makes gtest print the row's name instead of dumping its bytes.
struct SourceCase {
  const char* name;
  std::string bytes;
  const char* encoding;
  const char* lineEnds;
  friend void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }
};

class SourceTextTest : public testing::TestWithParam<SourceCase> {};

// Every way an editor may write the same two lines gives the same bytes for the show.
TEST_P(SourceTextTest, EveryEncodingAndLineEndGivesTheSameShowText) {
  const std::string& bytes = GetParam().bytes;
  // DecodeSourceText takes unsigned bytes, so the string's chars are reinterpreted in place.
  rh::sys::Result<SourceText> source = DecodeSourceText(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(source) << source.Failure().message;
  EXPECT_EQ(source.Value().encoding, GetParam().encoding);
  // "Subtitle.txt" only names the file in messages; false makes a character with no GBK form fail
  // rather than be replaced.
  rh::sys::Result<ShowText> text = EncodeShowText(source.Value().text, "Subtitle.txt", false);
  ASSERT_TRUE(text) << text.Failure().message;
  // Every row must give kGbk, so LF, CR, mixed and CR LF input all come out as CR LF.
  EXPECT_EQ(text.Value().gbk, kGbk);
  EXPECT_EQ(text.Value().lines, 2);
  // lineEnds describes the input, not the output, which is always CR LF.
  EXPECT_EQ(text.Value().lineEnds, GetParam().lineEnds);
}

// The lambda names each instance after its row, so row names must be unique identifiers. The
// UTF-16 rows give explicit lengths because their bytes include zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, SourceTextTest,
    testing::Values(SourceCase{"Utf8Lf", "\xe4\xbd\xa0\xe5\xa5\xbd\na\n", "UTF-8", "LF"},
                    SourceCase{"Utf8BomCrLf", "\xef\xbb\xbf\xe4\xbd\xa0\xe5\xa5\xbd\r\na\r\n",
                               "UTF-8 with BOM", "CR LF"},
                    SourceCase{"Utf8Mixed", "\xe4\xbd\xa0\xe5\xa5\xbd\r\na\n", "UTF-8", "mixed"},
                    SourceCase{"Utf8OldMacCr", "\xe4\xbd\xa0\xe5\xa5\xbd\ra\r", "UTF-8", "CR"},
                    SourceCase{"Utf16Le", std::string("\xff\xfe\x60\x4f\x7d\x59\n\0a\0\n\0", 12),
                               "UTF-16LE", "LF"},
                    SourceCase{"Utf16Be",
                               std::string("\xfe\xff\x4f\x60\x59\x7d\0\r\0\n\0a\0\r\0\n", 16),
                               "UTF-16BE", "CR LF"},
                    SourceCase{"GbkCrLf", kGbk, "GBK", "CR LF"},
                    SourceCase{"GbkLf", "\xc4\xe3\xba\xc3\na\n", "GBK", "LF"}),
    [](const auto& info) { return std::string(info.param.name); });

rh::sys::Result<SourceText> Decode(const std::string& bytes) {
  return DecodeSourceText(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(SourceTextTest, ATextThatNoEncodingReadsNamesItsFirstBadByte) {
  struct Case {
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      // 0xFF is neither UTF-8 nor GBK; the UTF-8 error comes first, at the lead byte 0xC4.
      {"ab\n\xc4\xe3x\xff",
       "neither UTF-8 nor GBK: the first byte that is not UTF-8 is at line 2, "
       "column 1 (byte 4, 0xC4), the first that is not GBK at line 2, "
       "column 3 (byte 7, 0xFF)"},
      {"\xef\xbb\xbf"
       "a\n\xc4\xe3",
       "not UTF-8 with BOM at line 2, column 1 (byte 6, 0xC4)"},
      {std::string("\xff\xfe"
                   "a\0\x00\xdc",
                   6),
       "not UTF-16LE at line 1, column 2 (byte 5, 0x00)"},
      {std::string("\xfe\xff\0a\0", 5), "not UTF-16BE at line 1, column 2 (byte 5, 0x00)"},
  };
  for (const Case& c : cases) {
    rh::sys::Result<SourceText> source = Decode(c.bytes);
    ASSERT_FALSE(source) << c.message;
    EXPECT_EQ(source.Failure().message, c.message);
  }
  // Empty input decodes successfully.
  EXPECT_TRUE(Decode(""));
}

TEST(SourceTextTest, ACharacterWithoutGbkFormStopsOrBecomesThePlaceholder) {
  // "a", then on line 2 "b", a rose emoji and a zero character.
  const std::u32string text = U"a\r\nb\U0001F339c" + std::u32string(1, U'\0');
  // Columns count characters after the CR LF, so the emoji is at 2:2. The message gives it as
  // UTF-8 and as a code point, and encoding stops before the zero character.
  rh::sys::Result<ShowText> stopped = EncodeShowText(text, "MsgBox.txt", false);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.Failure().message,
            "MsgBox.txt:2:2: \"\xf0\x9f\x8c\xb9\" U+1F339 has no GBK form");

  rh::sys::Result<ShowText> replaced = EncodeShowText(text, "MsgBox.txt", true);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced.Value().gbk,
            "a\r\nb\xa1\xf5"
            "c\xa1\xf5");
  // Both the emoji and the zero character lack a GBK form, so each becomes the placeholder.
  EXPECT_EQ(replaced.Value().replaced, 2);
  // Still 2 lines with no final line end: an unterminated last line counts as a line.
  EXPECT_EQ(replaced.Value().lines, 2);
}

}  // namespace
}  // namespace roseheart::import
