/*
 * Threads start, end and sleep over the thread service. A sleep checks for cancellation both
 * before and after waiting, and unwinds if ended.
 */
#include "platform/gui/thread_registry.h"

namespace rh::gui {

ThreadHandle ThreadRegistry::Start(void (*routine)()) {
  if (routine == nullptr) return {};
  return {service_.Start(routine)};
}

void ThreadRegistry::UnwindIfCancelled() const {
  if (CurrentCancelled()) throw sys::ThreadCancelled{};
}

void ThreadRegistry::Sleep(int ms) {
  UnwindIfCancelled();
  service_.Sleep(ms);
  UnwindIfCancelled();
}

}  // namespace rh::gui
