#pragma once

#include <string_view>

namespace rh::gui {

// Stops the process with the file and line of the caller: a broken rule of the run time's own
// use (an operation outside RunProgram, a component name the template does not have). The
// builtins rather than std::source_location, which clang 14 cannot build with libstdc++ 12.
[[noreturn]] void ProgrammerError(std::string_view what, const char* file = __builtin_FILE(),
                                  int line = __builtin_LINE());

}  // namespace rh::gui
