#include "platform/gui/event_loop.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace rh::gui {
namespace {

void RunPosted(std::deque<PostedCall>& calls) {
  Application& app = Application::Get();
  sys::Clock& clock = app.Clock();
  for (PostedCall& call : calls) {
    {
      std::lock_guard lock(clock.Mutex());
      if (app.Threads().Ended(call.thread)) continue;
    }
    call.action();
    // The caller goes on only once its change is on the screen.
    app.Windows().RepaintAll();
    if (call.state) {
      std::lock_guard lock(clock.Mutex());
      call.state->done = true;
      clock.NotifyAll();
    }
  }
}

}  // namespace

bool EventLoop::Turn(sys::Millis deadline) {
  Application& app = Application::Get();
  app.LoopTurning();
  // A destroyed window is freed only when no handler runs that its code may have called.
  if (app.HandlersRunning() == 0) app.Windows().ReleaseRetired();
  sys::Clock& clock = app.Clock();
  const sys::Millis now = clock.Now();
  deadline = std::min(deadline, app.Timers().NextDeadline());
  std::optional<backend::InputEvent> input;
  std::deque<PostedCall> posted;
  {
    std::unique_lock lock(clock.Mutex());
    // A call already waiting must not wait for input; `now` lies in the past by now.
    input = app.Backend().WaitInput(lock, app.Queue().Empty() ? deadline : now);
    posted = app.Queue().TakeAll();
  }
  // The calls first: their callers are waiting, and an input handler may open a modal loop,
  // which would leave calls taken here stranded until it closes.
  RunPosted(posted);
  if (input) Dispatch(*input);
  FireTimers();
  Settle();
  return input.has_value();
}

void EventLoop::ProcessPending() {
  Application& app = Application::Get();
  Settle();
  while (Turn(app.Now())) {
  }
}

void EventLoop::RunUntil(const std::function<bool()>& done) {
  for (;;) {
    Settle();
    if (done()) return;
    Turn(sys::kForever);
  }
}

void EventLoop::Dispatch(const backend::InputEvent& event) {
  Application& app = Application::Get();
  if (app.Ending()) return;
  Surface* target = app.Windows().FindSurface(event.window);
  if (event.kind == backend::InputKind::Expose) {
    if (target != nullptr) target->Damage(event.area);
    return;
  }
  if (event.kind == backend::InputKind::PointerMove ||
      event.kind == backend::InputKind::ButtonDown || event.kind == backend::InputKind::ButtonUp) {
    app.Windows().PointerWentTo(event.window);
  }
  const auto& modal = app.ModalStack();
  if (!modal.empty() && target != modal.back()) {
    modal.back()->HandleForeignInput(event);
    return;
  }
  // Input for a window that is gone is dropped.
  if (target != nullptr) target->HandleInput(event);
}

void EventLoop::FireTimers() {
  Application& app = Application::Get();
  for (ComponentRef due : app.Timers().TakeDue(app.Now())) {
    Window* window = app.Windows().Find(due.window);
    Component* component = window != nullptr ? window->Find(due.component) : nullptr;
    if (component != nullptr) component->TimerFired();
  }
}

void EventLoop::Settle() {
  Application& app = Application::Get();
  app.Windows().DestroyRequested();
  app.Windows().RepaintAll();
}

}  // namespace rh::gui
