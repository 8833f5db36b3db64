// The operations on windows.
#include "platform/gui/cross_thread_call.h"
#include "platform/gui/lookup.h"
#include "platform/gui/moved_rect.h"
#include "platform/gui/programmer_error.h"
#include "platform/gui/runtime.h"

namespace rh::gui {
namespace {

// Shows the window and gives it the keyboard. Its paint follows at the next turn of the event
// loop, except on its first showing with a first-activated handler: the window is painted before
// the handler runs, which may run for long without turning the loop.
void ShowAndActivate(Window& window) {
  Application& app = Application::Get();
  if (window.Shown()) return;
  window.SetShown(true);
  app.Backend().RaiseWindow(window.Native());
  app.Windows().SetLastActivated(window.Id());
  app.ObserverOrNone().WindowShown(app.Now(), window.Template().name);
  // MarkActivated comes before the handler, so the handler runs at most once per window.
  if (!window.FirstActivationDue()) return;
  window.MarkActivated();
  Handler handler = window.Template().onFirstActivated;
  if (!handler) return;
  // Show already damaged the whole window, so this puts it on the screen before a long handler
  // starts.
  window.Repaint();
  app.CallHandler({}, handler);
}

}  // namespace

WindowRef LoadWindow(const WindowTemplate& windowTemplate) {
  // Only a pointer is captured, and the Window keeps a reference to the template, so the template
  // must outlive both.
  const WindowTemplate* from = &windowTemplate;
  return OnUiThread([from] {
    Application& app = Application::Get();
    // Only the id is kept. The window is looked up again after onCreated, which copes with it
    // being gone by then.
    const std::uint32_t id = app.Windows().Create(*from).Id();
    if (Handler handler = from->onCreated) app.CallHandler({}, handler);
    Window* window = app.Windows().Find(id);
    if (window != nullptr && from->visible) ShowAndActivate(*window);
    // The id is returned even if the window no longer exists.
    return WindowRef{id};
  });
}

WindowRef FindWindow(const std::string& templateName) {
  return OnUiThread([templateName] {
    Window* window = Application::Get().Windows().FindByName(templateName);
    // Id 0 is returned when no window of this template name is loaded.
    return WindowRef{window != nullptr ? window->Id() : 0};
  });
}

ComponentRef ComponentOf(WindowRef window, const std::string& name) {
  return OnUiThread([window, name] {
    Window* live = LiveWindow(window);
    // A window that is gone yields an empty reference.
    if (live == nullptr) return ComponentRef{};
    Component* component = live->FindByName(name);
    if (component == nullptr) ProgrammerError("no component of this name: " + name);
    return ComponentRef{window.id, component->Id()};
  });
}

void DestroyWindow(WindowRef window) {
  // Destruction is only requested by id, without the liveness check the other calls make.
  OnUiThread([window] { Application::Get().Windows().RequestDestroy(window.id); });
}

void Move(WindowRef window, int left, int top, std::optional<int> width,
          std::optional<int> height) {
  OnUiThread([=] {
    if (Window* live = LiveWindow(window)) {
      // MovedRect combines the current screen rectangle with left, top and whichever of width and
      // height are given. A new size damages and repaints all.
      live->MoveTo(MovedRect(live->ScreenRect(), left, top, width, height));
    }
  });
}

void SetVisible(WindowRef window, bool visible) {
  OnUiThread([=] {
    Window* live = LiveWindow(window);
    if (live == nullptr) return;
    if (visible) {
      ShowAndActivate(*live);
    } else {
      // Hiding leaves the activation state alone, so showing again never reruns the
      // first-activated handler.
      live->SetShown(false);
    }
  });
}

void SetAlwaysOnTop(WindowRef window, bool onTop) {
  OnUiThread([=] {
    if (Window* live = LiveWindow(window)) live->SetAlwaysOnTop(onTop);
  });
}

void SetEscCloses(WindowRef window, bool escCloses) {
  OnUiThread([=] {
    Window* live = LiveWindow(window);
    if (live == nullptr) return;
    // The observer hears only a switch from off to on.
    const bool switchedOn = escCloses && !live->EscCloses();
    live->SetEscCloses(escCloses);
    if (!switchedOn) return;
    Application& app = Application::Get();
    app.ObserverOrNone().EscClosesSet(app.Now(), live->Template().name);
  });
}

std::uintptr_t NativeHandle(WindowRef window) {
  return OnUiThread([window] {
    Window* live = LiveWindow(window);
    // Yields 0 for a window that is gone.
    return std::uintptr_t{live != nullptr ? live->Native() : 0u};
  });
}

int ScreenWidth() {
  return OnUiThread([] { return Application::Get().Backend().ScreenSize().width; });
}

int ScreenHeight() {
  return OnUiThread([] { return Application::Get().Backend().ScreenSize().height; });
}

}  // namespace rh::gui
