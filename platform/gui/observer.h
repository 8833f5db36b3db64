#pragma once

#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"

namespace rh::gui {

// Watches what a program does that a person would see or hear, with the virtual (or real) time
// of the clock at that moment. Tests and the preview tool install one; every call is made on the
// UI thread. Texts are GBK as the program passed them.
class Observer {
 public:
  virtual ~Observer() = default;

  virtual void WindowShown(sys::Millis /*at*/, const std::string& /*templateName*/) {}
  virtual void WindowDestroyed(sys::Millis /*at*/, const std::string& /*templateName*/) {}
  // A component turned visible (it shows once its window does). `screenRect` is where it stands
  // on the screen, and the tag is its tag at that moment.
  virtual void ComponentShown(sys::Millis /*at*/, const std::string& /*windowTemplateName*/,
                              const std::string& /*componentName*/, const std::string& /*gbkTag*/,
                              gfx::Rect /*screenRect*/) {}
  // A picture button's normal image was set (whether or not the picture differs), with the
  // button's tag at that moment.
  virtual void NormalImageSet(sys::Millis /*at*/, const std::string& /*windowTemplateName*/,
                              const std::string& /*componentName*/, const std::string& /*gbkTag*/) {
  }
  // A component's click event is raised (its handler runs next), with its tag at that moment.
  virtual void Clicked(sys::Millis /*at*/, const std::string& /*windowTemplateName*/,
                       const std::string& /*componentName*/, const std::string& /*gbkTag*/) {}
  // A window's Esc-closes setting was switched on.
  virtual void EscClosesSet(sys::Millis /*at*/, const std::string& /*templateName*/) {}
  // `screenRect` is where the box stands on the screen.
  virtual void MessageBoxShown(sys::Millis /*at*/, const std::string& /*gbkTitle*/,
                               const std::string& /*gbkText*/, unsigned /*flags*/,
                               gfx::Rect /*screenRect*/) {}
  virtual void MessageBoxClosed(sys::Millis /*at*/) {}
  // `topLeft` in screen coordinates.
  virtual void PopupMenuOpened(sys::Millis /*at*/, gfx::Point /*topLeft*/,
                               const std::vector<std::string>& /*gbkCaptions*/) {}
  // Reported before the error box itself, which is then reported as a message box.
  virtual void RuntimeError(sys::Millis /*at*/, int /*code*/, const std::string& /*gbkMessage*/) {}
  virtual void MusicPlayed(sys::Millis /*at*/, const std::string& /*path*/, int /*count*/) {}
  virtual void ProgramExited(sys::Millis /*at*/, int /*code*/, bool /*exitRoutinesRan*/) {}
};

// Installs `observer` (nullptr: none) for the programs run from now on; the caller keeps it
// alive until it is removed. Not while a program runs.
void SetObserver(Observer* observer);
Observer* CurrentObserver();

}  // namespace rh::gui
