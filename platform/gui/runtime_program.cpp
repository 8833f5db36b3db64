// The program's start and end: RunProgram, the exit routines, EndProgram, the run-time error
// box and music.
#include <string>

#include "platform/gui/cross_thread_call.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/program_end.h"
#include "platform/gui/runtime.h"
#include "platform/sys/exit_routines.h"
#include "platform/sys/file_read.h"

namespace rh::gui {
namespace {

// "运行时错误" (run-time error)
constexpr const char* kErrorTitle = "\xd4\xcb\xd0\xd0\xca\xb1\xb4\xed\xce\xf3";
// "错误代码" (error code)
constexpr const char* kErrorCodeLabel = "\xb4\xed\xce\xf3\xb4\xfa\xc2\xeb";

// Everything a program leaves behind goes, in this order: no event is delivered any more,
// threads still waiting for the UI thread give up, every thread is ended and joined (before
// the exit routines, which free what workers read), then the windows go.
void TearDown(Application& app) {
  app.BeginEnding();
  if (!app.Initialised()) return;
  {
    std::lock_guard lock(app.Clock().Mutex());
    app.Queue().Close();
    app.Clock().NotifyAll();
  }
  app.Threads().EndAllAndJoin();
  app.Timers().Clear();
  app.Windows().DestroyAll();
  app.Windows().ReleaseRetired();
}

[[noreturn]] void ShowErrorBoxAndEnd(int code, const std::string& gbkMessage) {
  Application& app = Application::Get();
  if (!app.Initialised()) {
    // No display, no box: the program ends all the same.
    app.BeginEnding();
    throw ProgramEnd{-1, false};
  }
  app.ObserverOrNone().RuntimeError(app.Now(), code, gbkMessage);
  std::string text = gbkMessage;
  if (code != 0) text = std::string(kErrorCodeLabel) + ": " + std::to_string(code) + "\r\n" + text;
  MessageBox(text, kMbIconError | kMbTopmost, kErrorTitle);
  app.BeginEnding();
  throw ProgramEnd{-1, false};
}

}  // namespace

int RunProgram(PlatformFactory factory, int (*programMain)()) {
  Application app(std::move(factory));
  int code = 0;
  bool runExitRoutines = true;
  try {
    code = programMain();
  } catch (const ProgramEnd& end) {
    code = end.code;
    runExitRoutines = end.runExitRoutines;
  } catch (const sys::ClockHalted&) {
    code = kRunHalted;
  }
  TearDown(app);
  if (runExitRoutines) {
    sys::RunExitRoutines();
  } else {
    sys::DiscardExitRoutines();
  }
  // A process status keeps the low byte: -1 becomes 255.
  if (code != kRunHalted) code &= 0xFF;
  app.ObserverOrNone().ProgramExited(app.Initialised() ? app.Now() : 0, code, runExitRoutines);
  return code;
}

void Initialise() {
  Application::Get().Initialise();
}

void RegisterExitRoutine(void (*routine)()) {
  sys::RegisterExitRoutine(routine);
}

void EndProgram(int code) {
  Application& app = Application::Get();
  if (!app.OnUiThread()) {
    PostToUiThread([code] { EndProgram(code); });
    ParkUntilEnded();
  }
  app.BeginEnding();
  throw ProgramEnd{code, true};
}

void ShowRuntimeErrorAndExit(int code, const std::string& gbkMessage) {
  Application& app = Application::Get();
  bool first = false;
  {
    std::lock_guard lock(app.Clock().Mutex());
    first = app.ClaimErrorBox();
  }
  if (!app.OnUiThread()) {
    if (first) PostToUiThread([code, gbkMessage] { ShowErrorBoxAndEnd(code, gbkMessage); });
    ParkUntilEnded();
  }
  if (!first) {
    // A worker's box is already on its way to this thread; it shows, and the program ends
    // with it.
    event_loop::RunUntil([] { return false; });
  }
  ShowErrorBoxAndEnd(code, gbkMessage);
}

void PlayMusic(const std::string& gbkPath, int count) {
  OnUiThread([gbkPath, count] {
    Application& app = Application::Get();
    const std::string path = sys::ResolvePath(gbkPath);
    app.PlayMusic(path, count);
    app.ObserverOrNone().MusicPlayed(app.Now(), path, count);
  });
}

}  // namespace rh::gui
