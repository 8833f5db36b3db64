/*
 * Checks the 1-based At accessor: positions 1 through size read their elements, an empty string
 * included. Out-of-range positions end the process through the run-time error, and the below-one
 * check comes first, so position 0 of an empty list reports code 4.
 */
#include "app/list_access.h"

#include <gtest/gtest.h>

#include <string>

namespace roseheart {
namespace {

TEST(At, ReadsOneBasedPositions) {
  const std::vector<std::string> lines{"first", "", "third"};
  EXPECT_EQ(At(lines, 1), "first");
  EXPECT_EQ(At(lines, 2), "");
  EXPECT_EQ(At(lines, 3), "third");
}

// The run-time error ends the process with exit code -1, which the parent sees as 255.
TEST(AtDeathTest, ReportsPositionsOutsideTheList) {
  const std::vector<int> three{1, 2, 3};
  const std::vector<int> empty;
  const std::string belowOne = std::string("run-time error 4: ") + kErrorIndexBelowOne.message;
  const std::string beyond = std::string("run-time error 1: ") + kErrorIndexBeyondLength.message;
  EXPECT_EXIT(At(three, 0), testing::ExitedWithCode(255), belowOne);
  // Even the smallest int is reported as below one.
  EXPECT_EXIT(At(three, -2147483647 - 1), testing::ExitedWithCode(255), belowOne);
  EXPECT_EXIT(At(empty, 0), testing::ExitedWithCode(255), belowOne);
  EXPECT_EXIT(At(three, 4), testing::ExitedWithCode(255), beyond);
  EXPECT_EXIT(At(empty, 1), testing::ExitedWithCode(255), beyond);
}

}  // namespace
}  // namespace roseheart
