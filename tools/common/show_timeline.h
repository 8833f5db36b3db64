#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

namespace roseheart::tools {

// One rose as the opening sequence places it.
struct RoseAppearance {
  std::string tag;        // "1" to "30"
  rh::gfx::Rect rect;     // on the screen
  std::int64_t atMs = 0;  // when it turns visible

  // Where a click on the rose goes.
  rh::gfx::Point Centre() const { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }
};

// When things happen in a show, counted from its first step, with no click to hold it up: the
// subtitle's climb, each rose, and the heart complete with its name. Each step lasts exactly its
// delay (a negative delay counts as 0), as on the preview's virtual clock.
struct ShowTimeline {
  rh::gfx::Size screen;
  std::int64_t climbSteps = 0;
  std::int64_t climbEndsMs = 0;
  std::vector<RoseAppearance> roses;
  std::int64_t heartCompleteMs = 0;
};

ShowTimeline PredictTimeline(int subtitleLines, std::int32_t subtitleStepMs,
                             std::int32_t paintingStepMs, rh::gfx::Size screen);

}  // namespace roseheart::tools
