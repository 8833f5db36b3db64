#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"

namespace rh::backend {

enum class RecordKind {
  Created,  // rect: where
  Destroyed,
  Moved,  // rect: where to
  Shown,
  Hidden,
  AlwaysOnTopSet,  // flag: on top or not
  Raised,
  ColorKeySet,  // colorKey: the key, or none
  Presented,    // damage: what was copied, clipped to the window; pixels: their total area
};

// One call the run time made on the headless backend, at its virtual time. Calls for a window
// that does not exist are recorded too, so a test can see them.
struct BackendRecord {
  sys::Millis time = 0;
  RecordKind kind = RecordKind::Created;
  NativeId window = 0;
  gfx::Rect rect;
  bool flag = false;
  std::optional<gfx::Pixel> colorKey;
  std::vector<gfx::Rect> damage;
  std::int64_t pixels = 0;
};

}  // namespace rh::backend
