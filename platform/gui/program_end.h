#pragma once

namespace rh::gui {

// Thrown on the UI thread by EndProgram and the run-time error box and caught only in
// RunProgram, so that every handler and loop between them unwinds.
struct ProgramEnd {
  int code = 0;
  bool runExitRoutines = true;
};

}  // namespace rh::gui
