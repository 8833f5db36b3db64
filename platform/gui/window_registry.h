#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gui/template.h"

namespace rh::gui {

class Surface;
class Window;

// Every live window of the program by id and by native handle, the modal surfaces by native
// handle, and the destroy requests waiting for the next processing of events.
class WindowRegistry {
 public:
  explicit WindowRegistry(backend::Backend& backend);
  ~WindowRegistry();

  // Builds a window from the template, hidden: at the template size centred on the screen, or
  // at the template rectangle.
  Window& Create(const WindowTemplate& from);

  Window* Find(std::uint32_t id) const;
  Window* FindByName(const std::string& templateName) const;
  Window* FindByNative(backend::NativeId native) const;
  Surface* FindSurface(backend::NativeId native) const;
  bool Empty() const { return windows_.empty(); }

  // Message boxes and popup menus are surfaces of their own, registered while they are open.
  void AddSurface(Surface& surface);
  void RemoveSurface(Surface& surface);

  void RequestDestroy(std::uint32_t id);
  // Destroys the windows asked for, each after its will-be-destroyed handler.
  void DestroyRequested();
  // Destroys every window at once, without handlers: the end of the program.
  void DestroyAll();

  // The window that was activated last: it gets the keyboard back after a modal box.
  void SetLastActivated(std::uint32_t id) { lastActivated_ = id; }
  std::uint32_t LastActivated() const { return lastActivated_; }

  void RepaintAll();
  // Frees destroyed windows; only when no handler of theirs can still be running.
  void ReleaseRetired();

 private:
  void Destroy(std::uint32_t id);

  backend::Backend& backend_;
  std::map<std::uint32_t, std::unique_ptr<Window>> windows_;
  std::vector<Surface*> surfaces_;
  std::vector<std::uint32_t> destroyRequests_;
  std::vector<std::unique_ptr<Window>> retired_;
  std::uint32_t nextId_ = 1;
  std::uint32_t lastActivated_ = 0;
};

}  // namespace rh::gui
