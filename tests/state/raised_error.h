#pragma once

#include <functional>
#include <string>

#include "tests/gui/headless_program.h"
#include "tests/support/recording_observer.h"

namespace roseheart::test {

// How a program that raised a run-time error ended.
struct RaisedError {
  int exitCode = 0;
  std::size_t reports = 0;  // run-time errors reported
  int code = 0;
  std::string message;  // GBK
};

// Runs `action` as the main routine of a headless program, closes the error box that it raises
// with Enter, and tells how the program ended.
inline RaisedError RaiseInProgram(const std::function<void()>& action) {
  rh::test::RecordingObserver observer;
  RaisedError raised;
  raised.exitCode = rh::test::RunHeadless(
      [&](rh::backend::HeadlessBackend& backend) {
        backend.Schedule(10, rh::backend::ScriptedInput::KeyPress(rh::backend::Key::Enter));
        action();
        return 0;
      },
      &observer);
  auto reports = observer.Of(rh::test::ObservedEvent::Kind::RuntimeError);
  raised.reports = reports.size();
  if (!reports.empty()) {
    raised.code = reports[0].number;
    raised.message = reports[0].name;
  }
  return raised;
}

}  // namespace roseheart::test
