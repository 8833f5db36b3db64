/*
 * Passes the show's failure convention on to the GUI runtime's error box and exit.
 */
#include "state/runtime_error.h"

#include "platform/gui/runtime.h"

namespace roseheart {

void ReportRuntimeError(int code, const std::string& gbkMessage) {
  rh::gui::ShowRuntimeErrorAndExit(code, gbkMessage);
}

}  // namespace roseheart
