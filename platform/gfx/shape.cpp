#include "platform/gfx/shape.h"

#include <cstddef>

namespace rh::gfx {

namespace {

// A run of pixels [left, right) in one row.
struct Run {
  int left = 0;
  int right = 0;
};

void FindRuns(const Pixel* row, int left, int right, Pixel key, std::vector<Run>& runs) {
  runs.clear();
  int x = left;
  while (x < right) {
    while (x < right && SameColor(row[x], key)) ++x;
    int start = x;
    while (x < right && !SameColor(row[x], key)) ++x;
    if (x > start) runs.push_back({start, x});
  }
}

}  // namespace

std::vector<Rect> OpaqueRects(const Bitmap& bitmap, Pixel key, Rect area) {
  area = Clamped(area).Intersected(bitmap.Bounds());
  std::vector<Rect> rects;
  // Indices into `rects` of the rectangles that reach the previous row, left to right.
  std::vector<std::size_t> open, stillOpen;
  std::vector<Run> runs;
  for (int y = area.y; y < area.Bottom(); ++y) {
    FindRuns(bitmap.Row(y), area.x, area.Right(), key, runs);
    stillOpen.clear();
    // Both lists are sorted by their left edge, so one walk pairs a run with the rectangle that
    // spans exactly the same columns, if there is one.
    std::size_t o = 0;
    for (const Run& run : runs) {
      while (o < open.size() && rects[open[o]].x < run.left) ++o;
      if (o < open.size() && rects[open[o]].x == run.left && rects[open[o]].Right() == run.right) {
        ++rects[open[o]].height;
        stillOpen.push_back(open[o]);
      } else {
        stillOpen.push_back(rects.size());
        rects.push_back({run.left, y, run.right - run.left, 1});
      }
    }
    open.swap(stillOpen);
  }
  return rects;
}

}  // namespace rh::gfx
