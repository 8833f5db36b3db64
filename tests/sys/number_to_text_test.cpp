/*
 * Checks that NumberToText gives at most 13 significant digits with no trailing zeros. So 0.1 +
 * 0.2 prints as '0.3', 1/3 keeps thirteen threes, and an integer of 14 digits switches to exponent
 * form.
 */
#include "platform/sys/number_to_text.h"

#include <gtest/gtest.h>

namespace rh::sys {
namespace {

TEST(NumberToTextTest, KeepsThirteenSignificantDigitsWithoutTrailingZeros) {
  const std::pair<double, std::string> cases[] = {
      {2.0, "2"},
      {30.0, "30"},
      {-5.0, "-5"},
      {0.5, "0.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.3333333333333"},
      {1234567890123.0, "1234567890123"},
      {12345678901234.0, "1.234567890123e+13"},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(NumberToText(number), expected);
}

}  // namespace
}  // namespace rh::sys
