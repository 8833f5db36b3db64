#include "platform/gui/programmer_error.h"

#include <cstdio>
#include <cstdlib>

namespace rh::gui {

void ProgrammerError(std::string_view what, std::source_location where) {
  std::fprintf(stderr, "%s:%u: %.*s\n", where.file_name(), static_cast<unsigned>(where.line()),
               static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace rh::gui
