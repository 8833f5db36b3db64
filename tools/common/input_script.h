#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/headless/scripted_input.h"
#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"
#include "platform/sys/result.h"

namespace roseheart::tools {

using TimedInput = std::pair<rh::sys::Millis, rh::backend::ScriptedInput>;

// The latest virtual time a preview takes anywhere: a day.
constexpr rh::sys::Millis kLatestTime = 24LL * 60 * 60 * 1000;

// Reads a script of input, one event a line, times in virtual milliseconds from the start and
// never going back:
//   T move X Y | T click X Y | T dblclick X Y | T rclick X Y | T press X Y | T release X Y
//   T key Esc | T key Enter
// A `#` starts a comment up to the end of its line; blank lines are skipped. Positions must lie
// on the screen. A failure reads "line N: expected ..., found ...".
rh::sys::Result<std::vector<TimedInput>> ParseInputScript(std::string_view text,
                                                          rh::gfx::Size screen);

// The same for the file at `path`, whose name then starts the failure line; a file that cannot
// be read is a failure too.
rh::sys::Result<std::vector<TimedInput>> LoadInputScript(const std::string& path,
                                                         rh::gfx::Size screen);

}  // namespace roseheart::tools
