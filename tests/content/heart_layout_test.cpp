/*
 * Checks CopyHeartTables, which fills a HeartLayout's HeartX and HeartY lists with the heart
 * outline, and HeartPointPosition, which places a 1-based point of those lists on a screen of a
 * given size and raises a program error for a point it cannot find. Each test fills its own layout
 * before use.
 */
#include "content/heart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/state/raised_error.h"

namespace roseheart {
namespace {

struct PlaceCase {
  int point;
  int width;
  int height;
  std::int32_t left;
  std::int32_t top;
};

// Widening 1024 to 1365 moves point 1 right by half of 341: 454 + 170.5 = 624.5, kept as 624.
// Halves are cut toward zero, so negative results move up, not down.
TEST(HeartPointPositionTest, CentresTheDesignFrameAndTruncatesTowardZero) {
  HeartLayout layout;
  CopyHeartTables(layout);
  const PlaceCase cases[] = {
      {1, 1024, 768, 454, 165}, {16, 1024, 768, 457, 624}, {1, 1365, 768, 624, 165},  // 624.5
      {8, 639, 480, -68, 97},                               // -68.5 toward zero, not -69
      {4, 800, 599, 168, -41},                              // -41.5 toward zero
      {4, 800, 600, 168, -41},  {24, 100, 100, 324, -118},  // off the screen, not clamped
  };
  for (const PlaceCase& c : cases) {
    HeartPosition at = HeartPointPosition(layout, c.point, c.width, c.height);
    EXPECT_EQ(at.left, c.left) << "point " << c.point << " width " << c.width;
    EXPECT_EQ(at.top, c.top) << "point " << c.point << " height " << c.height;
  }
}

TEST(HeartPointPositionTest, ReportsPointsOutsideTheLayout) {
  HeartLayout layout;
  CopyHeartTables(layout);
  const HeartLayout none;
  // Point 0 raises code 4 and point 31, one past the 30 entries, raises code 1; a layout with
  // empty lists also gives code 1, even for point 1.
  EXPECT_EQ(test::RaiseInProgram([&] { HeartPointPosition(layout, 0, 800, 600); }).code, 4);
  EXPECT_EQ(test::RaiseInProgram([&] { HeartPointPosition(layout, 31, 800, 600); }).code, 1);
  EXPECT_EQ(test::RaiseInProgram([&] { HeartPointPosition(none, 1, 800, 600); }).code, 1);
}

// The outline as it is described: leftmost point 8, bottom tip 16, rightmost 23 and 24, the
// left lobe's top 4, the heart's top edge at -41.
TEST(CopyHeartTablesTest, ReplacesBothListsWithTheHeartOutline) {
  HeartLayout layout{{1, 2, 3}, {4}};
  CopyHeartTables(layout);
  ASSERT_EQ(layout.HeartX.size(), 30u);
  ASSERT_EQ(layout.HeartY.size(), 30u);
  // Gives the 1-based point of the chosen element; min_element and max_element return the first of
  // equal elements, so a tie reports the lower point.
  auto position = [](const std::vector<std::int32_t>& list, auto choose) {
    return std::distance(list.begin(), choose(list.begin(), list.end())) + 1;
  };
  auto least = [](auto from, auto to) { return std::min_element(from, to); };
  auto most = [](auto from, auto to) { return std::max_element(from, to); };
  EXPECT_EQ(position(layout.HeartX, least), 8);
  EXPECT_EQ(position(layout.HeartY, most), 16);
  EXPECT_EQ(position(layout.HeartX, most), 23);
  EXPECT_EQ(layout.HeartX[23], layout.HeartX[22]);
  EXPECT_EQ(position(layout.HeartY, least), 4);
  EXPECT_EQ(layout.HeartY[3], -41);
}

}  // namespace
}  // namespace roseheart
