#pragma once

#include <cstdint>
#include <optional>

namespace rh::gui {

// What platform/win32 reads and writes of a window through its native handle (NativeHandle):
// the settings behind the Windows extended style, and the colour key of a layered window.
struct NativeStyle {
  bool alwaysOnTop = false;
  bool showInTaskbar = false;
  bool layered = false;
  std::uint32_t otherBits = 0;  // bits the run time keeps but does not act on
};

// Nothing when the handle names no live window.
std::optional<NativeStyle> StyleOfNative(std::uintptr_t handle);
// Sets the layered flag and the other bits; false when the handle names no live window.
// Dropping the layered flag drops the colour key.
bool SetNativeStyle(std::uintptr_t handle, bool layered, std::uint32_t otherBits);
// Keys out the pixels of exactly `colorRef` (nothing: none) and lets the mouse through them;
// false when the handle names no live window or the window is not layered.
bool SetNativeColorKey(std::uintptr_t handle, std::optional<std::int32_t> colorRef);

}  // namespace rh::gui
