// Threads and waits.
#include "platform/gui/application.h"
#include "platform/gui/runtime.h"

namespace rh::gui {

ThreadHandle StartThread(void (*routine)()) {
  return Application::Get().Threads().Start(routine);
}

void EndThread(ThreadHandle thread) {
  Application::Get().Threads().End(thread);
}

// On an ended thread this throws sys::ThreadCancelled, either before or after the wait.
void Wait(int ms) {
  Application::Get().Threads().Sleep(ms);
}

}  // namespace rh::gui
