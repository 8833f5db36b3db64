#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "tests/support/test_colors.h"
#include "tests/support/text_picture.h"

namespace rh::backend {

// Colours of the small pictures these tests draw; 'm' is the colour key where one is set.
inline const test::Palette kPalette = {
    {'.', HeadlessBackend::kDesktop},   {'r', gfx::MakePixel(255, 0, 0)},
    {'g', gfx::MakePixel(0, 255, 0)},   {'b', gfx::MakePixel(0, 0, 255)},
    {'m', gfx::MakePixel(255, 0, 255)},
};
inline constexpr gfx::Pixel kKey = test::kMagenta;

// A small virtual screen whose UI thread is the test's own.
class HeadlessFixture : public ::testing::Test {
 protected:
  HeadlessFixture() { backend.GetClock().AddParticipant(); }
  ~HeadlessFixture() override { backend.GetClock().RemoveParticipant(); }

  // A shown window at `rect` showing `rows`, presented whole.
  NativeId ShownWindow(gfx::Rect rect, const std::vector<std::string>& rows,
                       WindowSpec wanted = {});
  // A shown window of one colour.
  NativeId SolidWindow(gfx::Rect rect, char colour, WindowSpec wanted = {});

  // Every input event until `deadline`, each with the virtual time it was taken.
  std::vector<std::pair<sys::Millis, InputEvent>> EventsUntil(sys::Millis deadline);

  std::vector<std::string> ScreenRows() {
    return test::RowsFromBitmap(backend.Capture(), kPalette);
  }

  HeadlessBackend backend{{8, 4}};
};

}  // namespace rh::backend
