#include "platform/gui/thread_registry.h"

#include <mutex>

namespace rh::gui {

ThreadHandle ThreadRegistry::Start(void (*routine)()) {
  if (routine == nullptr) return {};
  return {service_.Start(routine)};
}

void ThreadRegistry::End(ThreadHandle thread) {
  if (thread.id == 0) return;
  {
    std::lock_guard lock(clock_.Mutex());
    ended_.insert(thread.id);
  }
  service_.Cancel(thread.id);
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
