#pragma once

#include "platform/gui/template.h"

namespace roseheart {

// The stage of the show: a borderless window stretched over the screen, its background picture
// box, the hidden name label and template rose, and the background's popup menu.
const rh::gui::WindowTemplate& MainWindow();

// Reads the content, sizes everything to the screen, hands the pictures to the components,
// starts the music and loads the subtitle window.
void OnMainWindowCreated();
// Opens the background's popup menu at the pointer.
void OnBackgroundRightButtonUp(const rh::gui::MouseArgs& args);
// Ends the program with exit code 0.
void OnExitItemSelected();
// Ends the highlight worker without waiting for it.
void OnMainWindowDestroying();

}  // namespace roseheart
