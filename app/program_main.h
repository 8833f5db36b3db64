#pragma once

namespace roseheart {

// The program's entry routine, run on the UI thread: builds the show state, loads the main
// window (whose load runs the whole opening sequence) and dispatches events until the last
// window is gone.
int ProgramMain();

}  // namespace roseheart
