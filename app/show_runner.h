#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/gui/observer.h"

namespace roseheart {

// One run of the whole show, unchanged, on a virtual screen with a virtual clock: the same
// ProgramMain, templates and handlers as the show binary.
struct HeadlessShowOptions {
  // The content folder to show; it stands in for the Default folder beside the program. Empty:
  // the Default folder beside the program itself.
  std::string contentFolder;
  rh::gfx::Size screen{1920, 1080};
  // The run stops at this virtual time if the show has not ended by then.
  rh::sys::Millis until = 120000;
  // What the person in front of the screen does, at virtual times.
  std::vector<std::pair<rh::sys::Millis, rh::backend::ScriptedInput>> inputs;
  // Called with the backend before the program starts, e.g. to take captures at given times.
  std::function<void(rh::backend::HeadlessBackend&)> prepare;
  // Sees what the show does; may be null.
  rh::gui::Observer* observer = nullptr;
};

// Runs the show and returns the run time's result: the exit code (255 after a run-time error),
// or rh::gui::kRunHalted when the run reached `until` or nothing could happen any more.
int RunShowHeadless(const HeadlessShowOptions& options);

// The same for another entry routine in the show's place (tests make the show fail this way).
int RunProgramHeadless(const HeadlessShowOptions& options, int (*programMain)());

}  // namespace roseheart
