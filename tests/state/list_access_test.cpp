/*
 * Checks that At reads one-based positions and that out-of-range positions raise exactly one
 * run-time error. The code and message must match the expected error text, and the program ends
 * with status 255.
 */
#include "state/list_access.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/state/raised_error.h"

namespace roseheart {
namespace {

TEST(AtTest, ReadsOneBasedPositions) {
  const std::vector<std::string> lines{"first", "", "third"};
  EXPECT_EQ(At(lines, 1), "first");
  EXPECT_EQ(At(lines, 2), "");
  EXPECT_EQ(At(lines, 3), "third");
}

// Below 1 is checked before the length, so an empty list at position 0 reports code 4. The
// program ends with exit code -1, status 255.
TEST(AtTest, ReportsPositionsOutsideTheList) {
  const std::vector<int> three{1, 2, 3};
  const std::vector<int> empty;
  // The cases hold references to the lists and error texts, all of which outlive the loop.
  const struct {
    const std::vector<int>& list;
    int position;
    const RuntimeErrorText& error;
  } cases[] = {
      {three, 0, kErrorIndexBelowOne},     {three, -2147483647 - 1, kErrorIndexBelowOne},
      {empty, 0, kErrorIndexBelowOne},     {three, 4, kErrorIndexBeyondLength},
      {empty, 1, kErrorIndexBeyondLength},
  };
  for (const auto& c : cases) {
    // Each position runs in its own headless program, because the error ends that program.
    test::RaisedError raised = test::RaiseInProgram([&] { At(c.list, c.position); });
    EXPECT_EQ(raised.exitCode, 255) << "position " << c.position;
    EXPECT_EQ(raised.reports, 1u) << "position " << c.position;
    EXPECT_EQ(raised.code, c.error.code) << "position " << c.position;
    EXPECT_EQ(raised.message, c.error.message) << "position " << c.position;
  }
}

}  // namespace
}  // namespace roseheart
