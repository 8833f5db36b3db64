/*
 * Builds the subtitle window's template, the show's window settings made always on top with one
 * label on a kMagenta background. On creation it keys kMagenta out, shows the window one screen
 * height down, and stretches window and label to the screen's size.
 */
#include "windows/subtitle_window.h"

#include "content/show_colors.h"
#include "content/show_literals.h"
#include "platform/gui/runtime.h"
#include "platform/win32/user32.h"
#include "show/window_names.h"
#include "windows/window_settings.h"

namespace roseheart {
namespace {

namespace gui = rh::gui;
namespace win32 = rh::win32;

gui::WindowTemplate MakeSubtitleWindow() {
  // The main window's settings in every point but one: always on top.
  gui::WindowTemplate w = ShowWindowSettings(kSubtitleWindowName);
  w.alwaysOnTop = true;
  w.onCreated = OnSubtitleWindowCreated;

  w.components = {
      {.name = kSubtitleLabelName,
       .kind = gui::ComponentKind::Label,
       .rect = {0, 0, 384, 250},
       .visible = true,
       .caption = kSubtitleLabelCaption,
       .backColor = kMagenta,
       .textColor = kTemplateTextColor,
       .font = {kSongTypeface, 16, true},
       .layout = rh::text::Layout::WrappedCentred},
  };
  return w;
}

}  // namespace

const gui::WindowTemplate& SubtitleWindow() {
  static const gui::WindowTemplate window = MakeSubtitleWindow();
  return window;
}

void OnSubtitleWindowCreated() {
  const gui::WindowRef window = SubtitleWindowRef();
  // Keying out kMagenta leaves the label's background transparent, so only the subtitle text shows
  // over the main window.
  MakeWindowColorKeyed(gui::NativeHandle(window), kMagenta, 255, win32::LWA_COLORKEY);
  gui::SetVisible(window, true);
  // A top edge at ScreenHeight places the window just below the screen, so it starts out of sight.
  gui::Move(window, 0, gui::ScreenHeight(), gui::ScreenWidth(), gui::ScreenHeight());
  gui::Move(gui::ComponentOf(window, kSubtitleLabelName), 0, 0, gui::ScreenWidth(),
            gui::ScreenHeight());
}

bool MakeWindowColorKeyed(std::uintptr_t handle, std::int32_t keyColor, int alpha,
                          std::uint32_t flags) {
  // An alpha of 0 is turned into 255, so 0 never reaches SetLayeredWindowAttributes.
  if (alpha == 0) alpha = 255;
  const win32::LONG style = win32::GetWindowLongA(handle, win32::GWL_EXSTYLE);
  // OR-ing WS_EX_LAYERED into the current extended style keeps the window's other styles; the
  // layered style is what SetLayeredWindowAttributes acts on.
  win32::SetWindowLongA(handle, win32::GWL_EXSTYLE, style | win32::WS_EX_LAYERED);
  return win32::SetLayeredWindowAttributes(handle, static_cast<win32::COLORREF>(keyColor),
                                           static_cast<win32::BYTE>(alpha), flags) != 0;
}

}  // namespace roseheart
