/*
 * Maps the Win32 extended-style and layered-window calls onto the GUI layer's native style. Reads
 * build the bits from the style's flags; writes pass only the layered flag and the remaining bits.
 */
#include "platform/win32/user32.h"

#include <optional>

#include "platform/gui/native_window.h"

namespace rh::win32 {
namespace {

// The bits that follow the window's settings rather than what is written.
constexpr std::uint32_t kDerivedBits = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED;

}  // namespace

LONG GetWindowLongA(HWND window, int index) {
  if (index != GWL_EXSTYLE) return 0;
  const std::optional<gui::NativeStyle> style = gui::StyleOfNative(window);
  if (!style) return 0;
  std::uint32_t bits = style->otherBits;
  if (style->alwaysOnTop) bits |= WS_EX_TOPMOST;
  if (!style->showInTaskbar) bits |= WS_EX_TOOLWINDOW;
  if (style->layered) bits |= WS_EX_LAYERED;
  return static_cast<LONG>(bits);
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (index != GWL_EXSTYLE) return 0;
  // Read before the write so that the old style can be returned.
  const LONG previous = GetWindowLongA(window, index);
  const auto bits = static_cast<std::uint32_t>(value);
  // The derived bits are removed before storing, so they never end up in otherBits.
  if (!gui::SetNativeStyle(window, (bits & WS_EX_LAYERED) != 0, bits & ~kDerivedBits)) return 0;
  return previous;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE /*alpha*/, DWORD flags) {
  std::optional<std::int32_t> colorKey;
  // Only the low 24 bits hold the colour; for example, 0x01FF00FF becomes 0xFF00FF.
  if ((flags & LWA_COLORKEY) != 0) colorKey = static_cast<std::int32_t>(key & 0xFFFFFF);
  return gui::SetNativeColorKey(window, colorKey) ? 1 : 0;
}

}  // namespace rh::win32
