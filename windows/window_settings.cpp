/*
 * Returns a new window template by value, holding the fixed settings both show windows share,
 * under the caller's name.
 */
#include "windows/window_settings.h"

namespace roseheart {

rh::gui::WindowTemplate ShowWindowSettings(const char* name) {
  rh::gui::WindowTemplate w;
  w.name = name;
  // The caption is left empty.
  w.caption = "";
  w.rect = {50, 50, 380, 250};
  w.startCentred = true;
  w.visible = true;
  w.showInTaskbar = false;
  w.alwaysOnTop = false;
  w.escCloses = false;
  return w;
}

}  // namespace roseheart
