#include "platform/sys/text_to_integer.h"

#include <gtest/gtest.h>

#include <limits>

namespace rh::sys {
namespace {

struct IntegerCase {
  std::string text;
  std::int32_t expected;
};

TEST(TextToIntegerTest, FollowsTheToIntegerRule) {
  const IntegerCase cases[] = {
      {"255", 255},
      {"", 0},
      {"abc", 0},
      {"12ms", 12},
      {"0x1F", 0},
      {"017", 17},
      {"1,000", 1},
      {"-5", -5},
      {"+30", 30},
      {" \t\n\v\f\r42", 42},
      {"--5", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"-", 0},
      // Wrap-around in 32-bit two's complement.
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967295", -1},
      {"4294967296", 0},
      {"-4294967297", -1},
      {"99999999999", 1215752191},
      // Full-width digits, signs and spaces count as ASCII ones.
      {"\xa3\xb1\xa3\xb6\xa3\xb7\xa3\xb1\xa3\xb1\xa3\xb6\xa3\xb8\xa3\xb0", 16711680},
      {"\xa3\xad\xa3\xb5", -5},
      {"\xa3\xab\xa3\xb3\xa3\xb0", 30},
      {"1\xa3\xb2", 12},
      {"\xa1\xa1\xa1\xa1"
       "7",
       7},
      {"\xa1\xab"
       "5",
       0},  // "~" is no sign
      {"\xa1\xee"
       "5",
       0},  // nor is "*"
      {"\xa3\xd8"
       "5",
       0},  // full-width "X"
      {"\xb0\xa1"
       "5",
       0},  // another two-byte character stays and is no digit
      // A lead byte standing last is dropped; a zero byte ends the text.
      {"12\xa3", 12},
      {"\xa3", 0},
      {std::string("1\0"
                   "2",
                   3),
       1},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(TextToInteger(c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace rh::sys
