/*
 * Holds the running program's state behind one global pointer, which the constructor sets and the
 * destructor clears. Initialise builds the platform and, from its clock, the window and thread
 * registries; the accessors treat any use before that as a programmer error. Handlers run through
 * CallHandler, which sets the event component for their duration. Music asked for before the event
 * loop first turns is held, and LoopTurning starts it.
 */
#include "platform/gui/application.h"

#include <cstdio>

#include "platform/gui/program_end.h"
#include "platform/gui/programmer_error.h"

namespace rh::gui {
namespace {

// The one live Application; the constructor refuses a second, so programs cannot nest.
Application* gCurrent = nullptr;

// Stands in when no observer is installed.
Observer gNoObserver;

// Names the event component and counts the handler while it runs, and restores both however
// the handler ends, also when it unwinds.
class HandlerScope {
 public:
  // std::exchange saves the outer component before the slot takes the new one, so nested handlers
  // each restore their caller's.
  HandlerScope(ComponentRef& slot, ComponentRef component, int& running)
      : slot_(slot), saved_(std::exchange(slot, component)), running_(running) {
    ++running_;
  }
  ~HandlerScope() {
    slot_ = saved_;
    --running_;
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  ComponentRef& slot_;
  ComponentRef saved_;
  int& running_;
};

}  // namespace

Application::Application(PlatformFactory factory)
    : factory_(std::move(factory)), uiThread_(std::this_thread::get_id()) {
  if (gCurrent != nullptr) ProgrammerError("RunProgram inside RunProgram");
  gCurrent = this;
}

// Threads are ended and joined before the windows are destroyed. The clock participant is removed
// only when Initialise got a backend, and Initialise adds one exactly then.
Application::~Application() {
  if (threads_) threads_->EndAllAndJoin();
  if (windows_) windows_->DestroyAll();
  windows_.reset();
  if (Initialised()) platform_.backend->GetClock().RemoveParticipant();
  gCurrent = nullptr;
}

Application& Application::Get() {
  if (gCurrent == nullptr) ProgrammerError("a run-time operation outside RunProgram");
  return *gCurrent;
}

Application* Application::Current() {
  return gCurrent;
}

void Application::Initialise() {
  if (Initialised()) return;
  // With no factory, platform_ stays empty, so the check below ends the program with status 1.
  if (factory_) platform_ = factory_();
  if (!platform_.backend) {
    std::fputs("no display: set DISPLAY or start an X server\n", stderr);
    throw ProgramEnd{1, false};
  }
  sys::Clock& clock = platform_.backend->GetClock();
  clock.AddParticipant();
  windows_ = std::make_unique<WindowRegistry>(*platform_.backend);
  threads_ = std::make_unique<ThreadRegistry>(clock);
}

backend::Backend& Application::Backend() {
  if (!Initialised()) ProgrammerError("a window operation before Initialise");
  return *platform_.backend;
}

WindowRegistry& Application::Windows() {
  if (!windows_) ProgrammerError("a window operation before Initialise");
  return *windows_;
}

ThreadRegistry& Application::Threads() {
  if (!threads_) ProgrammerError("a thread operation before Initialise");
  return *threads_;
}

Observer& Application::ObserverOrNone() {
  Observer* observer = CurrentObserver();
  return observer != nullptr ? *observer : gNoObserver;
}

void Application::CallHandler(ComponentRef component, const std::function<void()>& handler) {
  if (ending_) return;
  HandlerScope scope(eventComponent_, component, handlersRunning_);
  handler();
}

bool Application::ClaimErrorBox() {
  // The first call swaps false for true and returns true; every later call sees true and returns
  // false.
  return !std::exchange(errorBoxClaimed_, true);
}

void Application::PlayMusic(const std::string& path, int count) {
  if (!loopTurned_) {
    // A second request before the loop turns replaces the first, so only the last one plays.
    heldMusic_ = {path, count};
    return;
  }
  if (platform_.music) platform_.music->Play(path, count);
}

void Application::LoopTurning() {
  if (loopTurned_) return;
  loopTurned_ = true;
  // loopTurned_ is already set, so this call goes to the player rather than being held again.
  if (heldMusic_) PlayMusic(heldMusic_->first, heldMusic_->second);
  heldMusic_.reset();
}

}  // namespace rh::gui
