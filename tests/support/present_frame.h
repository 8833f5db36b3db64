#pragma once

#include <span>

#include "platform/backend/backend.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace rh::test {

// Presents the parts `damage` of `frame`, a framebuffer of the window's whole size: what the
// backend tests, the probes and the benchmarks hand a window, where the run time hands it bands.
inline void PresentFrame(backend::Backend& backend, backend::NativeId window,
                         const gfx::Bitmap& frame, std::span<const gfx::Rect> damage) {
  backend.PresentArea(window, frame, {0, 0}, damage);
}

}  // namespace rh::test
