#pragma once

#include <cstdint>

namespace rh::win32 {

// The three user32 functions that make a window colour-keyed, over the GUI run time's native
// handles (gui::NativeHandle), with the Windows names and values.
using HWND = std::uintptr_t;
using LONG = std::int32_t;
using COLORREF = std::uint32_t;
using BYTE = std::uint8_t;
using DWORD = std::uint32_t;
using BOOL = std::int32_t;

constexpr int GWL_EXSTYLE = -20;
constexpr LONG WS_EX_TOPMOST = 0x8;
constexpr LONG WS_EX_TOOLWINDOW = 0x80;
constexpr LONG WS_EX_LAYERED = 0x80000;
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;

// The window's extended style: WS_EX_TOPMOST while it is always on top, WS_EX_TOOLWINDOW when
// it has no taskbar button, WS_EX_LAYERED once made layered, and any other bits last written.
// 0 for a handle that names no window or an index other than GWL_EXSTYLE.
LONG GetWindowLongA(HWND window, int index);

// Replaces the extended style and returns the previous one (0 on failure). WS_EX_LAYERED makes
// the window layered; dropping it drops the colour key. WS_EX_TOPMOST and WS_EX_TOOLWINDOW
// follow the window's own settings and are not changed here, as on Windows.
LONG SetWindowLongA(HWND window, int index, LONG value);

// On a layered window: with LWA_COLORKEY, every pixel of exactly `key` becomes transparent and
// lets the mouse through; without it, the key is dropped. The alpha is not applied (every pixel
// not keyed stays opaque). Non-zero on success; 0 for a window that is not layered or a handle
// that names no window.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);

}  // namespace rh::win32
