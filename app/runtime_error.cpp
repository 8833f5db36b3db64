#include "app/runtime_error.h"

#include <cstdio>
#include <cstdlib>

namespace roseheart {

// FIXME: hand over to rh::gui::ShowRuntimeErrorAndExit once the GUI run time has its error box;
// until then the message goes to standard error, still in GBK.
void ReportRuntimeError(int code, const std::string& gbkMessage) {
  std::fprintf(stderr, "run-time error %d: %s\n", code, gbkMessage.c_str());
  std::fflush(stderr);
  std::_Exit(255);
}

}  // namespace roseheart
