#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace rh::gfx {

// Scales `source` to exactly `size`, the aspect ratio not kept. Shrinking averages the covered
// area, enlarging interpolates bilinearly; never nearest-neighbour. Nothing when `size` is not an
// allowed bitmap size.
std::optional<Bitmap> ScaleTo(const Bitmap& source, Size size);

struct AxisWeights;

// The same scaling for a picture that arrives one row at a time, top to bottom, as a decoder
// gives it: the result is exactly ScaleTo's, but only the output rows still being summed are
// held, never the source picture.
class RowScaler {
 public:
  // Nothing when either size is not an allowed bitmap size.
  static std::unique_ptr<RowScaler> Create(Size source, Size size);
  ~RowScaler();

  // Takes the next source row, `source.width` pixels.
  void Add(const Pixel* row);
  // The scaled picture once every source row has been added; nothing before.
  std::optional<Bitmap> Take();

 private:
  struct Pending {
    int y = 0;
    std::vector<std::uint32_t> sums;  // one a byte of the source row
  };
  RowScaler(Size source, Bitmap out);
  void Finish(Pending& row);

  Size source_;
  Bitmap out_;
  std::unique_ptr<const AxisWeights> vertical_;
  std::unique_ptr<AxisWeights> horizontal_;
  int nextSourceRow_ = 0;
  int nextOpened_ = 0;  // the first output row not yet opened
  int finished_ = 0;
  std::deque<Pending> open_;
  std::vector<Pixel> line_;
};

}  // namespace rh::gfx
