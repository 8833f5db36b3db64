#pragma once

#include <gtest/gtest.h>

#include "platform/gfx/bitmap.h"

namespace rh::test {

// Succeeds when both bitmaps have the same size and no channel of any pixel differs by more than
// `tolerance`. On failure both images are written to golden-failures/<suite>.<test>/ under the
// working folder (actual.png, expected.png), and the message says where and how they differ.
::testing::AssertionResult CompareWithTolerance(const gfx::Bitmap& actual,
                                                const gfx::Bitmap& expected, int tolerance);

}  // namespace rh::test
