/*
 * Fills a layout's heart lists from the constant tables, and places a rose on a screen by centring
 * the 800 x 600 design frame there.
 */
#include "content/heart_layout.h"

#include "state/list_access.h"

namespace roseheart {

void CopyHeartTables(HeartLayout& layout) {
  layout.HeartX = std::vector<std::int32_t>(kHeartX.begin(), kHeartX.end());
  layout.HeartY = std::vector<std::int32_t>(kHeartY.begin(), kHeartY.end());
}

HeartPosition HeartPointPosition(const HeartLayout& layout, int point, int width, int height) {
  // Half the frame, 400 and 300, is subtracted so the centres meet: a table x of 342 on a
  // 1920-wide screen gives 342 + 960 - 400 = 902.
  double left = At(layout.HeartX, point) + width / 2.0 - 400.0;
  double top = At(layout.HeartY, point) + height / 2.0 - 300.0;
  // The conversion truncates toward zero: -68.5 becomes -68, not -69.
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)};
}

}  // namespace roseheart
