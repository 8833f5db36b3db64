/*
 * Prints the caller's file, line and message to standard error, then aborts the process.
 */
#include "platform/gui/programmer_error.h"

#include <cstdio>
#include <cstdlib>

namespace rh::gui {

void ProgrammerError(std::string_view what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: %.*s\n", file, line, static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace rh::gui
