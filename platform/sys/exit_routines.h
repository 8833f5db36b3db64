#pragma once

namespace rh::sys {

using ExitRoutine = void (*)();

// The routines a program runs when it ends normally. Safe to call from any thread.

// Keeps `routine` to be run at the end; a routine already registered is kept once.
void RegisterExitRoutine(ExitRoutine routine);

// Runs the registered routines in registration order, each once: the list is emptied before the
// first routine runs, so a second call, or one from inside a routine, runs nothing.
void RunExitRoutines();

// Forgets every registered routine without running it (after a run-time error).
void DiscardExitRoutines();

}  // namespace rh::sys
