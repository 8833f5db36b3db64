#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/scale.h"
#include "platform/image/picture.h"

namespace rh::image {

// Where a decoder puts a picture's rows, top to bottom, to keep what the options ask for: the
// whole picture, the picture scaled to a size as its rows come, or only its top-left part. A
// picture larger than what shows it is then never held at its full size.
class RowSink {
 public:
  // Nothing when a bitmap of the size kept may not be made. A `spare` bitmap that is no longer
  // needed keeps the rows when it has the size kept, so that its memory is used again.
  static std::optional<RowSink> For(gfx::Size picture, const DecodeOptions& options,
                                    gfx::Bitmap spare = {});

  // Takes the next row, as wide as the picture; a row below the part kept is let go.
  void Put(const gfx::Pixel* row);
  // Takes a picture that had to be decoded whole, as all of its rows; one handed over is kept
  // as it is when it is all that is wanted.
  void PutAll(const gfx::Bitmap& picture);
  void PutAll(gfx::Bitmap&& picture);
  // What was kept, once every row wanted is in; nothing otherwise.
  std::optional<gfx::Bitmap> Take();

 private:
  RowSink() = default;

  int next_ = 0;                     // rows given so far
  int wanted_ = 0;                   // rows kept
  std::optional<gfx::Bitmap> kept_;  // the whole picture or its top-left part
  std::unique_ptr<gfx::RowScaler> scaler_;
};

}  // namespace rh::image
