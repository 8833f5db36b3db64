/*
 * Keeps every live window in a map ordered by id, plus a list of registered surfaces, and answers
 * lookups by id, template name or native handle. Destruction is deferred: RequestDestroy queues
 * ids, DestroyRequested runs each window's handler and then destroys it, and a destroyed window is
 * parked in a retired list until ReleaseRetired frees it. This lets a handler or a lookup still
 * hold a pointer to a window that is being closed.
 */
#include "platform/gui/window_registry.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/window.h"

namespace rh::gui {

WindowRegistry::WindowRegistry(backend::Backend& backend) : backend_(backend) {}

WindowRegistry::~WindowRegistry() = default;

Window& WindowRegistry::Create(const WindowTemplate& from) {
  gfx::Rect rect = from.rect;
  // Example: on a 1920-wide screen an 800-wide window gets x = (1920 - 800) / 2 = 560; a window
  // wider than the screen gets a negative x.
  if (from.startCentred) {
    const gfx::Size screen = backend_.ScreenSize();
    rect.x = (screen.width - rect.width) / 2;
    rect.y = (screen.height - rect.height) / 2;
  }
  // Ids only ever grow and are never reused, so a stale id finds nothing.
  const std::uint32_t id = nextId_++;
  auto window = std::make_unique<Window>(backend_, id, from, rect);
  Window& made = *window;
  windows_.emplace(id, std::move(window));
  return made;
}

Window* WindowRegistry::Find(std::uint32_t id) const {
  auto it = windows_.find(id);
  return it != windows_.end() ? it->second.get() : nullptr;
}

Window* WindowRegistry::FindByName(const std::string& templateName) const {
  // The most recently loaded one: ids grow with every load.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->second->Template().name == templateName) return it->second.get();
  }
  return nullptr;
}

Window* WindowRegistry::FindByNative(backend::NativeId native) const {
  // Handle 0 means no native handle, so it must never match a window or a surface that has none
  // yet.
  if (native == 0) return nullptr;
  for (const auto& [id, window] : windows_) {
    if (window->Native() == native) return window.get();
  }
  return nullptr;
}

Surface* WindowRegistry::FindSurface(backend::NativeId native) const {
  // Windows are searched before surfaces.
  if (Window* window = FindByNative(native)) return window;
  for (Surface* surface : surfaces_) {
    if (native != 0 && surface->Native() == native) return surface;
  }
  return nullptr;
}

void WindowRegistry::AddSurface(Surface& surface) {
  surfaces_.push_back(&surface);
}

void WindowRegistry::RemoveSurface(Surface& surface) {
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), &surface), surfaces_.end());
}

void WindowRegistry::RequestDestroy(std::uint32_t id) {
  // Unknown ids and ids already queued are ignored, so each window is destroyed at most once per
  // queue.
  if (Find(id) == nullptr) return;
  if (std::find(destroyRequests_.begin(), destroyRequests_.end(), id) != destroyRequests_.end()) {
    return;
  }
  destroyRequests_.push_back(id);
}

void WindowRegistry::DestroyRequested() {
  // The queue is re-read on every turn, so destroys requested by a handler are handled in the same
  // call.
  while (!destroyRequests_.empty()) {
    const std::uint32_t id = destroyRequests_.front();
    destroyRequests_.erase(destroyRequests_.begin());
    Window* window = Find(id);
    // An id may already be gone if an earlier handler or DestroyAll destroyed it.
    if (window == nullptr) continue;
    if (window->Template().onDestroying != nullptr) {
      const Handler handler = window->Template().onDestroying;
      Application::Get().CallHandler({}, [&] { handler(); });
    }
    Destroy(id);
  }
}

void WindowRegistry::DestroyAll() {
  destroyRequests_.clear();
  while (!windows_.empty()) Destroy(windows_.begin()->first);
}

void WindowRegistry::Destroy(std::uint32_t id) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // The window leaves the map before Close, so lookups made during Close no longer find it.
  std::unique_ptr<Window> window = std::move(it->second);
  windows_.erase(it);
  window->Close();
  Application& app = Application::Get();
  app.Timers().CancelWindow(id);
  app.ObserverOrNone().WindowDestroyed(app.Now(), window->Template().name);
  // Kept alive rather than freed, because code further up the stack may still use the window.
  retired_.push_back(std::move(window));
}

void WindowRegistry::ReleaseRetired() {
  retired_.clear();
}

void WindowRegistry::RepaintAll() {
  for (const auto& [id, window] : windows_) window->Repaint();
  for (Surface* surface : surfaces_) surface->Repaint();
}

}  // namespace rh::gui
