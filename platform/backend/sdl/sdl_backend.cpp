#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend/sdl/sdl_input.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/x11_calls.h"

namespace rh::backend {

namespace {

// Set before SDL starts and with the highest priority, so that nothing in the environment
// changes them.
constexpr std::pair<const char*, const char*> kHints[] = {
    // Only real X11 windows: SDL's offscreen and dummy drivers would run programs invisibly.
    {SDL_HINT_VIDEODRIVER, "x11"},
    // Software surfaces with partial updates; an accelerated window surface presents the whole
    // window for every small change.
    {SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"},
    // The click that activates a window is a click like any other.
    {SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"},
    // SDL would capture the mouse for the window with the keyboard focus. The X server already
    // keeps the pointer with the window where a button went down.
    {SDL_HINT_MOUSE_AUTO_CAPTURE, "0"},
    // Signals keep their usual meaning, and closing the last window is a close request only.
    {SDL_HINT_NO_SIGNAL_HANDLERS, "1"},
    {SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0"},
};

// An environment variable set while SDL starts, and put back as it was once SDL has read it.
// SDL starts before the program makes threads of its own.
class StartUpEnvironment {
 public:
  StartUpEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* given = std::getenv(name)) before_ = given;
    setenv(name, value, 1);
  }
  ~StartUpEnvironment() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  StartUpEnvironment(const StartUpEnvironment&) = delete;
  StartUpEnvironment& operator=(const StartUpEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// Whether libdbus can find the user's session bus: by its address, or by the socket that a
// per-user bus keeps in the runtime folder.
bool SessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  return runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &info) == 0 &&
         S_ISSOCK(info.st_mode);
}

// Starts SDL's video with X's input method reading an empty compose table. The run time takes no
// typed text, and parsing the locale's table (thousands of lines) was most of SDL's start-up,
// before the first frame.
//
// SDL also joins the session bus as it starts, to keep the screen saver away. Where no session
// bus is known, libdbus would fork dbus-launch to start a bus daemon of the program's own, which
// no screen saver listens to, before the first frame. An address that libdbus refuses makes SDL go
// without the bus for the rest of the run; a session bus that exists is used as before.
int InitVideo() {
  const StartUpEnvironment emptyCompose("XCOMPOSEFILE", "/dev/null");
  std::optional<StartUpEnvironment> noBusOfItsOwn;
  if (!SessionBusKnown()) noBusOfItsOwn.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  return SDL_InitSubSystem(SDL_INIT_VIDEO);
}

// The input that asks for `area` of `window` to be presented again.
InputEvent ExposeOf(NativeId window, gfx::Rect area) {
  InputEvent expose;
  expose.kind = InputKind::Expose;
  expose.window = window;
  expose.area = area;
  return expose;
}

// Ends SDL itself with its last part, so that nothing of it outlives the backend and the music.
void QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create() {
  for (auto [name, value] : kHints) SDL_SetHintWithPriority(name, value, SDL_HINT_OVERRIDE);
  // Before SDL starts: SDL keeps the handler it finds and puts it back when it ends, and an X
  // error that arrives after that (the display closing) must not end the process.
  ReportXErrors();
  // Only video: the audio device is opened later, by the music player, off the UI thread.
  if (InitVideo() != 0) {
    QuitVideo();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (driver == nullptr || std::strcmp(driver, "x11") != 0 || wakeFd < 0) {
    if (wakeFd >= 0) close(wakeFd);
    QuitVideo();
    return nullptr;
  }
  // The X server's own events carry exposed rectangles and pointer routing that SDL's events
  // lose; SDL passes them on as window-manager events.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return std::unique_ptr<SdlBackend>(new SdlBackend(wakeFd));
}

SdlBackend::SdlBackend(int wakeFd) : wakeFd_(wakeFd) {}

SdlBackend::~SdlBackend() {
  image_.reset();
  windows_.clear();
  QuitVideo();
  close(wakeFd_);
}

gfx::Size SdlBackend::ScreenSize() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return {};
  return {bounds.w, bounds.h};
}

NativeId SdlBackend::CreateWindow(const WindowSpec& wanted) {
  std::unique_ptr<SdlWindow> window = SdlWindow::Create(wanted);
  if (!window) return 0;
  NativeId id = window->Id();
  windows_.push_back(std::move(window));
  return id;
}

void SdlBackend::DestroyWindow(NativeId id) {
  std::erase(stack_, id);
  pointer_.Forget(id);
  std::erase_if(windows_, [id](const std::unique_ptr<SdlWindow>& w) { return w->Id() == id; });
  NoteKeyedWindows();
}

void SdlBackend::MoveWindow(NativeId id, gfx::Rect rect) {
  if (SdlWindow* window = Find(id)) {
    window->Move(rect);
    // SDL raises a window that it resizes.
    if (!window->OnTop()) RestackOnTopWindows();
  }
}

void SdlBackend::ShowWindow(NativeId id, bool visible) {
  SdlWindow* window = Find(id);
  if (window == nullptr) return;
  if (!visible) {
    window->Show(false, nullptr);
    std::erase(stack_, id);
    NoteKeyedWindows();
    return;
  }
  // Window managers read the owner when the window is mapped.
  if (window->OnTop() && window->Role() != WindowRole::PopupMenu) {
    const SdlWindow* owner = OwnerFor(*window);
    SetTransientFor(window->Native(), owner != nullptr ? owner->Native().window : 0);
  }
  window->Show(true, Image(*window));
  MoveToTopOfStack(id);
  NoteKeyedWindows();
  if (!window->OnTop()) {
    RestackOnTopWindows();
    AdoptOnTopWindows(*window);
  }
}

void SdlBackend::AdoptOnTopWindows(const SdlWindow& owner) {
  // An on-top window shown before its owner was mapped names an owner that the window manager
  // did not know yet, and openbox then stacks it in the owner's layer, below the owner. Naming
  // the owner again once it is mapped lets the window manager put it back above.
  for (const auto& candidate : windows_) {
    if (candidate.get() == &owner || !candidate->OnTop() ||
        candidate->Role() == WindowRole::PopupMenu || OwnerFor(*candidate) != &owner ||
        std::find(stack_.begin(), stack_.end(), candidate->Id()) == stack_.end()) {
      continue;
    }
    SetTransientFor(candidate->Native(), owner.Native().window);
  }
}

void SdlBackend::SetAlwaysOnTop(NativeId id, bool onTop) {
  SdlWindow* window = Find(id);
  if (window == nullptr || window->Role() == WindowRole::PopupMenu) return;
  window->SetOnTop(onTop);
  // A window manager that raises a clicked full-screen window above every layer still keeps
  // the transients of that window above it.
  const SdlWindow* owner = onTop ? OwnerFor(*window) : nullptr;
  SetTransientFor(window->Native(), owner != nullptr ? owner->Native().window : 0);
  RestackOnTopWindows();
}

void SdlBackend::RaiseWindow(NativeId id) {
  SdlWindow* window = Find(id);
  if (window == nullptr) return;
  MoveToTopOfStack(id);
  window->Raise(!WindowManagerRunning(window->Native().display));
  if (!window->OnTop()) RestackOnTopWindows();
}

void SdlBackend::SetColorKey(NativeId id, std::optional<gfx::Pixel> key) {
  if (SdlWindow* window = Find(id)) window->SetColorKey(key);
  NoteKeyedWindows();
}

void SdlBackend::NoteKeyedWindows() {
  const bool keyedShown = std::any_of(windows_.begin(), windows_.end(),
                                      [](const auto& w) { return w->Visible() && w->Keyed(); });
  if (keyedShown_ && !keyedShown) {
    for (const std::unique_ptr<SdlWindow>& window : windows_) window->StopKeepingContents();
  }
  keyedShown_ = keyedShown;
}

void SdlBackend::PresentArea(NativeId id, const gfx::Bitmap& pixels, gfx::Point origin,
                             std::span<const gfx::Rect> damage) {
  if (SdlWindow* window = Find(id)) window->Present(Image(*window), pixels, origin, damage);
}

X11Image* SdlBackend::Image(const SdlWindow& window) {
  if (!image_) image_ = X11Image::Create(window.Native().display);
  return image_.get();
}

std::optional<InputEvent> SdlBackend::WaitInput(std::unique_lock<std::mutex>& lock,
                                                sys::Millis deadline) {
  SDL_Event event;
  for (;;) {
    if (!NextSdlEvent(lock, deadline, event)) return std::nullopt;
    std::optional<InputEvent> input;
    if (event.type == SDL_SYSWMEVENT) {
      input = FromX11Event(*event.syswm.msg);
    } else {
      input = NoteWindowEvent(event);
      if (!input) input = InputFromSdlEvent(event);
    }
    if (input && Find(input->window) != nullptr) return input;
  }
}

void SdlBackend::Wake() {
  const std::uint64_t one = 1;
  // The counter only fails to take more when it is full, and then it is readable anyway.
  [[maybe_unused]] const ssize_t written = write(wakeFd_, &one, sizeof one);
}

bool SdlBackend::TakeWake() {
  std::uint64_t count = 0;
  return read(wakeFd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

void SdlBackend::Sync() {
  if (!windows_.empty()) rh::backend::Sync(windows_.front()->Native().display);
}

gfx::Point SdlBackend::PointerPosition() {
  gfx::Point p;
  SDL_GetGlobalMouseState(&p.x, &p.y);
  return p;
}

SdlWindow* SdlBackend::Find(NativeId id) const {
  for (const auto& window : windows_) {
    if (window->Id() == id) return window.get();
  }
  return nullptr;
}

SdlWindow* SdlBackend::FindNative(unsigned long xWindow) const {
  for (const auto& window : windows_) {
    if (window->Native().window == xWindow) return window.get();
  }
  return nullptr;
}

const SdlWindow* SdlBackend::OwnerFor(const SdlWindow& window) const {
  // Only an older window can own it, so that no two windows own each other.
  for (const auto& candidate : windows_) {
    if (candidate.get() == &window) break;
    if (candidate->Role() == WindowRole::Normal) return candidate.get();
  }
  return nullptr;
}

void SdlBackend::RestackOnTopWindows() {
  if (windows_.empty() || WindowManagerRunning(windows_.front()->Native().display)) return;
  for (NativeId id : stack_) {
    if (SdlWindow* window = Find(id); window != nullptr && window->OnTop()) {
      Restack(window->Native());
    }
  }
}

void SdlBackend::MoveToTopOfStack(NativeId id) {
  std::erase(stack_, id);
  stack_.push_back(id);
}

std::optional<InputEvent> SdlBackend::NoteWindowEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return std::nullopt;
  SdlWindow* window = Find(event.window.windowID);
  if (window == nullptr) return std::nullopt;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    window->SizeChanged({event.window.data1, event.window.data2});
  } else if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
    if (window->RaiseIfPending() && !window->OnTop()) RestackOnTopWindows();
    // The store is asked for only once the window is out: for a new full-screen window it cost
    // the X server as much as the rest of start-up, before the first frame. Without it, each
    // move of a shaped window above exposes slivers of this one, to be painted again.
    if (window->StartKeepingContents()) {
      return ExposeOf(window->Id(), {0, 0, window->Size().width, window->Size().height});
    }
  }
  return std::nullopt;
}

std::optional<InputEvent> SdlBackend::FromX11Event(const SDL_SysWMmsg& message) {
  if (std::optional<X11PointerEvent> pointer = PointerEventOf(message)) {
    SdlWindow* window = FindNative(pointer->window);
    if (window == nullptr) return std::nullopt;
    return pointer_.Translate(*pointer, window->Id());
  }
  std::optional<ExposedArea> exposed = ExposedAreaOf(message);
  SdlWindow* window = exposed ? FindNative(exposed->window) : nullptr;
  if (window == nullptr) return std::nullopt;
  if (window->NeedsExposed(exposed->rect, exposed->serial)) {
    exposed_ = exposed_.United(exposed->rect);
  }
  if (!exposed->last || exposed_.IsEmpty()) return std::nullopt;
  return ExposeOf(window->Id(), std::exchange(exposed_, gfx::Rect{}));
}

bool SdlBackend::NextSdlEvent(std::unique_lock<std::mutex>& lock, sys::Millis deadline,
                              SDL_Event& event) {
  // SDL's queue has a lock of its own, and SDL reads the X connection with it: the clock's lock
  // is not held meanwhile. SDL's blocking waits are not used (see wakeFd_). A poll that finds
  // nothing has emptied Xlib's queue, but SDL may then make a request whose reply brings events
  // along into that queue (it asks for the keyboard's state when focus comes, as a window
  // manager gives it on a click): those are looked for before the descriptor is waited on.
  for (;;) {
    lock.unlock();
    const int got = SDL_PollEvent(&event);
    lock.lock();
    if (got == 1) return true;
    if (TakeWake()) return false;
    const sys::Millis now = clock_.Now();
    if (now >= deadline) return false;
    lock.unlock();
    WaitReadable(deadline == sys::kForever ? -1 : deadline - now);
    lock.lock();
  }
}

void SdlBackend::WaitReadable(sys::Millis millis) {
  pollfd watched[2] = {{wakeFd_, POLLIN, 0}, {-1, POLLIN, 0}};
  // Every window is on SDL's one connection.
  if (!windows_.empty()) {
    _XDisplay* display = windows_.front()->Native().display;
    if (EventsQueued(display)) return;
    watched[1].fd = ConnectionFd(display);
  }
  poll(watched, 2, static_cast<int>(std::min<sys::Millis>(millis, INT_MAX)));
}

std::unique_ptr<Backend> CreateSdlBackend() {
  return SdlBackend::Create();
}

}  // namespace rh::backend
