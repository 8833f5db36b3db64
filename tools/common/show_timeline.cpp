#include "tools/common/show_timeline.h"

#include <algorithm>

#include "content/heart_layout.h"
#include "tools/common/rose_picture.h"

namespace roseheart::tools {

ShowTimeline PredictTimeline(int subtitleLines, std::int32_t subtitleStepMs,
                             std::int32_t paintingStepMs, rh::gfx::Size screen) {
  ShowTimeline timeline;
  timeline.screen = screen;
  // The opening sequence's own arithmetic: the steps are the integer of (n x 21.0 + H).
  const double steps = subtitleLines * 21.0 + screen.height;
  timeline.climbSteps = steps < 1 ? 0 : static_cast<std::int64_t>(steps);
  timeline.climbEndsMs = timeline.climbSteps * std::max<std::int64_t>(subtitleStepMs, 0);
  HeartLayout layout;
  CopyHeartTables(layout);
  // Rose 1 shows at once; each copy after one more wait.
  for (int point = 1; point <= static_cast<int>(kHeartX.size()); ++point) {
    HeartPosition at = HeartPointPosition(layout, point, screen.width, screen.height);
    timeline.roses.push_back(
        {std::to_string(point),
         {at.left, at.top, kRoseSide, kRoseSide},
         timeline.climbEndsMs + (point - 1) * std::max<std::int64_t>(paintingStepMs, 0)});
  }
  timeline.heartCompleteMs = timeline.roses.back().atMs;
  return timeline;
}

}  // namespace roseheart::tools
