#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui/event_queue.h"
#include "platform/gui/observer.h"
#include "platform/gui/runtime.h"
#include "platform/gui/thread_registry.h"
#include "platform/gui/timer_set.h"
#include "platform/gui/window_registry.h"

namespace rh::gui {

class Surface;

// The run-time state of one RunProgram: the platform, the windows, the queues and the loops'
// shared state. It lives exactly as long as RunProgram, so a second program starts afresh.
class Application {
 public:
  explicit Application(PlatformFactory factory);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The running program's state; a call outside RunProgram is a programmer error.
  static Application& Get();
  // The same, or nullptr when no program runs (for calls that may come after the end).
  static Application* Current();

  // Makes the platform. Throws ProgramEnd with status 1 when there is no usable display.
  void Initialise();
  bool Initialised() const { return platform_.backend != nullptr; }

  backend::Backend& Backend();
  sys::Clock& Clock() { return Backend().GetClock(); }
  sys::Millis Now() { return Clock().Now(); }
  // The observer that is set, or else one that ignores everything.
  Observer& ObserverOrNone();

  bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

  // Both exist from Initialise on.
  WindowRegistry& Windows();
  ThreadRegistry& Threads();
  EventQueue& Queue() { return queue_; }
  TimerSet& Timers() { return timers_; }

  // Runs `handler` as the handler of `component`'s event: EventComponent() names the component
  // while it runs. Once the program is ending no handler runs.
  void CallHandler(ComponentRef component, const std::function<void()>& handler);
  ComponentRef EventComponent() const { return eventComponent_; }

  // From EndProgram on, no event is delivered.
  void BeginEnding() { ending_ = true; }
  bool Ending() const { return ending_; }

  // Modal surfaces (message boxes, popup menus), the innermost last. While one is open, input
  // for every other surface goes to it instead.
  std::vector<Surface*>& ModalStack() { return modal_; }

  // The one run-time error box of a program: true for the first caller only. Call with the
  // clock's lock held.
  bool ClaimErrorBox();

  // Plays music through the platform's player. What is asked for before the event loop first
  // turns starts only then: opening the audio device is start-up work that would compete with
  // the first frame for the processor.
  void PlayMusic(const std::string& path, int count);
  // The event loop is about to take events: start-up is over.
  void LoopTurning();

  // How many handlers are running, nested in one another.
  int HandlersRunning() const { return handlersRunning_; }

 private:
  PlatformFactory factory_;
  Platform platform_;
  std::thread::id uiThread_;
  std::unique_ptr<WindowRegistry> windows_;
  std::unique_ptr<ThreadRegistry> threads_;
  EventQueue queue_;
  TimerSet timers_;
  ComponentRef eventComponent_;
  bool ending_ = false;
  bool errorBoxClaimed_ = false;
  std::vector<Surface*> modal_;
  int handlersRunning_ = 0;
  bool loopTurned_ = false;
  std::optional<std::pair<std::string, int>> heldMusic_;
};

}  // namespace rh::gui
