#pragma once

#include "platform/gui/runtime.h"

namespace roseheart {

// The show's two windows and their components, found by the names their templates give them.
// The templates bind this folder's handlers, so the sequence reaches the windows by name rather
// than through the templates themselves.
inline constexpr const char* kMainWindowName = "MainWindow";
inline constexpr const char* kSubtitleWindowName = "SubtitleWindow";
inline constexpr const char* kBackgroundName = "图片框_背景";
inline constexpr const char* kNameLabelName = "透明标签_姓名";
inline constexpr const char* kTemplateRoseName = "图形按钮1";
inline constexpr const char* kMenuName = "菜单";
inline constexpr const char* kExitItemName = "退出程序";
inline constexpr const char* kSubtitleLabelName = "标签1";

inline rh::gui::WindowRef MainWindowRef() { return rh::gui::FindWindow(kMainWindowName); }
inline rh::gui::WindowRef SubtitleWindowRef() { return rh::gui::FindWindow(kSubtitleWindowName); }
inline rh::gui::ComponentRef MainComponent(const char* name) {
  return rh::gui::ComponentOf(MainWindowRef(), name);
}

}  // namespace roseheart
