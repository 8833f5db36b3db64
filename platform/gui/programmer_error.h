#pragma once

#include <source_location>
#include <string_view>

namespace rh::gui {

// Stops the process with the file and line of the caller: a broken rule of the run time's own
// use (an operation outside RunProgram, a component name the template does not have).
[[noreturn]] void ProgrammerError(std::string_view what,
                                  std::source_location where = std::source_location::current());

}  // namespace rh::gui
