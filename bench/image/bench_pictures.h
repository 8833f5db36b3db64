#pragma once

#include "tests/image/fixture_encoders.h"

namespace rh::image::bench {

// A 1920x1080 photo-like JPEG, quality 90, 4:2:0: the size of a typical background picture.
inline fixtures::Bytes BackgroundJpeg() {
  return fixtures::EncodeJpeg(fixtures::PhotoLike(1920, 1080), 90, fixtures::Subsampling::k420);
}

}  // namespace rh::image::bench
