/*
 * Starts the GUI run time and show state, frees the state at exit, loads the main window, then
 * runs the event loop.
 */
#include "app/program_main.h"

#include "platform/gui/runtime.h"
#include "state/show_state.h"
#include "windows/main_window.h"

namespace roseheart {

int ProgramMain() {
  rh::gui::Initialise();
  InitShowState();
  rh::gui::RegisterExitRoutine(FreeShowState);
  rh::gui::LoadWindow(MainWindow());
  rh::gui::RunMessageLoop();
  return 0;
}

}  // namespace roseheart
