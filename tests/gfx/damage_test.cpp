/*
 * Checks DamageSet, which collects rectangles with Add and hands back a list from Rects.
 * Overlapping or adjoining rectangles merge when their union adds little area, others are cut so
 * no pixel is covered twice, empty rectangles are dropped, and extreme coordinates must not
 * overflow. The helpers clip the list the way a painter would and measure its bounds.
 */
#include "platform/gfx/damage.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace rh::gfx {
namespace {

using Rects = std::vector<Rect>;

// What of `rects` lies inside `bounds`, as a painter clipped to them would touch it.
Rects ClippedTo(const Rects& rects, Rect bounds) {
  bounds = Clamped(bounds);
  Rects kept;
  for (const Rect& r : rects) {
    // Pieces lying wholly outside bounds come out empty and are left out, so a rectangle off the
    // clip contributes nothing.
    Rect inside = r.Intersected(bounds);
    if (!inside.IsEmpty()) kept.push_back(inside);
  }
  return kept;
}

Rect BoundsOf(const Rects& rects) {
  Rect bounds;
  for (const Rect& r : rects) bounds = bounds.United(r);
  return bounds;
}

struct MergeCase {
  const char* name;
  Rects added;
  Rects expected;
};

TEST(DamageSetTest, MergesOnlyWhenTheUnionWastesLittle) {
  // Far apart, the union is 900 by 500 for 20000 damaged pixels; at the corner, 400 for 200; the
  // cross, 100 for 36, so its vertical bar is kept only above and below the horizontal one. The
  // overlapping pair covers 150 pixels, exactly its union.
  const MergeCase cases[] = {
      {"overlapping, union cheap", {{0, 0, 10, 10}, {5, 0, 10, 10}}, {{0, 0, 15, 10}}},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"one above the other", {{0, 0, 10, 10}, {0, 10, 10, 10}}, {{0, 0, 10, 20}}},
      {"new inside old", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
      {"old inside new", {{2, 2, 3, 3}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"far apart buttons",
       {{100, 100, 100, 100}, {900, 500, 100, 100}},
       {{100, 100, 100, 100}, {900, 500, 100, 100}}},
      {"touching at a corner only",
       {{0, 0, 10, 10}, {10, 10, 10, 10}},
       {{0, 0, 10, 10}, {10, 10, 10, 10}}},
      {"empty ignored", {{0, 0, 0, 10}, {0, 0, 10, -1}, {3, 3, 1, 1}}, {{3, 3, 1, 1}}},
      {"a bridge joins two", {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 30, 10}}},
      {"a cross is cut, not merged",
       {{0, 4, 10, 2}, {4, 0, 2, 10}},
       {{0, 4, 10, 2}, {4, 6, 2, 4}, {4, 0, 2, 4}}},
  };
  for (const MergeCase& c : cases) {
    DamageSet damage;
    for (const Rect& r : c.added) damage.Add(r);
    EXPECT_EQ(damage.Rects(), c.expected) << c.name;
  }
}

TEST(DamageSetTest, HugeRectanglesAreCutNotOverflowed) {
  DamageSet damage;
  damage.Add({10, 10, INT_MAX, INT_MAX});
  // Its right edge is INT_MIN + INT_MAX = -1, so it lies wholly left of the clip below.
  damage.Add({INT_MIN, 0, INT_MAX, 5});
  damage.Add({INT_MAX, INT_MAX, 1, 1});
  const Rects inside = ClippedTo(damage.Rects(), {0, 0, 100, 50});
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(BoundsOf(inside), (Rect{10, 10, 90, 40}));
  // This rectangle ends at -1 on both axes, so nothing at x and y of 10 or more can fall inside
  // it.
  EXPECT_TRUE(ClippedTo(inside, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}).empty());
}

TEST(DamageSetTest, BoundsAndClipping) {
  DamageSet damage;
  EXPECT_TRUE(BoundsOf(damage.Rects()).IsEmpty());
  damage.Add({0, 0, 10, 10});
  damage.Add({50, 40, 10, 10});
  EXPECT_EQ(BoundsOf(damage.Rects()), (Rect{0, 0, 60, 50}));
  const Rects clipped = ClippedTo(damage.Rects(), {5, 5, 50, 50});
  // The clip runs from 5 to 55 on both axes, keeping the corner 5..10 of the first rectangle and x
  // 50..55 of the second.
  EXPECT_EQ(clipped, (Rects{{5, 5, 5, 5}, {50, 40, 5, 10}}));
  EXPECT_TRUE(ClippedTo(clipped, {20, 20, 10, 10}).empty());
  damage.Add({1, 1, 1, 1});
  damage.Clear();
  EXPECT_TRUE(damage.IsEmpty());
}

// Random rectangles on a small grid: the set must cover every damaged pixel exactly once and
// repaint little that was not damaged.
TEST(DamageSetTest, RandomDamageIsCoveredOnceWithLittleWaste) {
  constexpr int kSide = 48;
  constexpr std::size_t kCells = std::size_t{kSide} * kSide;
  std::mt19937 random(7);
  // Positions from -4 let rectangles stick out of the grid on every side, and sizes of 0 give
  // empty ones; the fixed seed makes every round repeatable.
  std::uniform_int_distribution<int> position(-4, kSide), size(0, 16);
  for (int round = 0; round < 200; ++round) {
    DamageSet damage;
    std::vector<int> damaged(kCells, 0), painted(kCells, 0);
    for (int i = 0; i < 6; ++i) {
      Rect r{position(random), position(random), size(random), size(random)};
      damage.Add(r);
      Rect inside = r.Intersected({0, 0, kSide, kSide});
      for (int y = inside.y; y < inside.Bottom(); ++y) {
        for (int x = inside.x; x < inside.Right(); ++x) damaged[y * kSide + x] = 1;
      }
    }
    for (const Rect& r : ClippedTo(damage.Rects(), {0, 0, kSide, kSide})) {
      for (int y = r.y; y < r.Bottom(); ++y) {
        for (int x = r.x; x < r.Right(); ++x) ++painted[y * kSide + x];
      }
    }
    long long damagedCount = 0, paintedCount = 0;
    for (std::size_t i = 0; i < kCells; ++i) {
      // A pixel painted more than once means two returned rectangles overlap inside the grid.
      ASSERT_LE(painted[i], 1) << "round " << round << ": pixel painted twice";
      ASSERT_GE(painted[i], damaged[i]) << "round " << round << ": damaged pixel missed";
      damagedCount += damaged[i];
      paintedCount += painted[i];
    }
    // Every merge wastes at most a quarter of its union, and merges can chain.
    EXPECT_LE(paintedCount, damagedCount * 2) << "round " << round;
  }
}

}  // namespace
}  // namespace rh::gfx
