#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/gfx/bitmap.h"
#include "platform/gui/runtime.h"
#include "tests/support/recording_observer.h"

namespace rh::test {

struct HeadlessOptions {
  gfx::Size screen{800, 600};
  sys::Millis timeLimit = 600'000;
};

// Runs `body` as a program's main routine on a fresh headless backend, after Initialise, with
// `observer` installed for the run. Returns RunProgram's result.
int RunHeadless(const std::function<int(backend::HeadlessBackend&)>& body,
                test::RecordingObserver* observer = nullptr, HeadlessOptions options = {});

// The bytes of a PNG file of one colour, or of `bitmap`.
std::vector<std::uint8_t> SolidPng(int width, int height, gfx::Pixel color);
std::vector<std::uint8_t> PngOf(const gfx::Bitmap& bitmap);

// The pixel of the composed screen.
gfx::Pixel ScreenPixel(backend::HeadlessBackend& backend, gfx::Point at);

}  // namespace rh::test
