/*
 * Reads and changes a window's style through a numeric native handle; each call resolves the
 * handle on the UI thread, so a handle that names no live window gives nothing or false.
 */
#include "platform/gui/native_window.h"

#include "platform/gui/cross_thread_call.h"
#include "platform/gui/lookup.h"

namespace rh::gui {
namespace {

Window* WindowOfNative(std::uintptr_t handle) {
  // Zero and values above 32 bits are rejected before the narrowing cast; otherwise 0x100000001
  // would truncate to 1 and could name an unrelated window.
  if (handle == 0 || handle > UINT32_MAX) return nullptr;
  return Application::Get().Windows().FindByNative(static_cast<backend::NativeId>(handle));
}

}  // namespace

std::optional<NativeStyle> StyleOfNative(std::uintptr_t handle) {
  return OnUiThread([handle]() -> std::optional<NativeStyle> {
    Window* window = WindowOfNative(handle);
    if (window == nullptr) return std::nullopt;
    return NativeStyle{window->AlwaysOnTop(), window->Template().showInTaskbar, window->Layered(),
                       window->OtherStyleBits()};
  });
}

bool SetNativeStyle(std::uintptr_t handle, bool layered, std::uint32_t otherBits) {
  return OnUiThread([=] {
    Window* window = WindowOfNative(handle);
    if (window == nullptr) return false;
    window->SetLayered(layered);
    window->SetOtherStyleBits(otherBits);
    return true;
  });
}

bool SetNativeColorKey(std::uintptr_t handle, std::optional<std::int32_t> colorRef) {
  return OnUiThread([=] {
    Window* window = WindowOfNative(handle);
    // Short-circuits, so SetColorKey runs only for a live window, and its own result is passed
    // back unchanged.
    return window != nullptr && window->SetColorKey(colorRef);
  });
}

}  // namespace rh::gui
