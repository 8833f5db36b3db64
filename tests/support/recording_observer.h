/*
 * Records each gui::Observer callback as one ObservedEvent, kept in the order the calls arrive, so
 * that a test can check afterwards what was reported and at what time. Every callback passes the
 * time of the call as sys::Millis. ObservedEvent is a single struct with a field for each argument
 * of each callback, and the field comments say which callbacks share a field. Events() gives the
 * whole record, and Of narrows it by kind.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/gui/observer.h"

namespace rh::test {

// What an observer saw, one entry per call.
struct ObservedEvent {
  // There is one enumerator for each override declared below, ten in all, listed in the same
  // order.
  enum class Kind {
    WindowShown,
    WindowDestroyed,
    ComponentShown,
    EscClosesSet,
    MessageBoxShown,
    MessageBoxClosed,
    PopupMenuOpened,
    RuntimeError,
    MusicPlayed,
    ProgramExited,
  };
  // A default-constructed event reads as WindowShown at time 0, with every other field empty or
  // zero.
  Kind kind = Kind::WindowShown;
  sys::Millis at = 0;
  std::string name;  // template name, box title, music path or error message
  std::string component;  // the component's name
  std::string tag;
  // ComponentShown and MessageBoxShown are the only callbacks that pass a screen rectangle.
  gfx::Rect rect;
  std::string text;  // the message box's text
  unsigned flags = 0;
  int number = 0;  // error code, play count or exit code
  bool exitRoutinesRan = false;
  gfx::Point position;
  // Only PopupMenuOpened passes a list of captions.
  std::vector<std::string> captions;
};

// Keeps every call in order.
class RecordingObserver : public gui::Observer {
 public:
  void WindowShown(sys::Millis at, const std::string& templateName) override;
  void WindowDestroyed(sys::Millis at, const std::string& templateName) override;
  void ComponentShown(sys::Millis at, const std::string& windowTemplateName,
                      const std::string& componentName, const std::string& gbkTag,
                      gfx::Rect screenRect) override;
  void EscClosesSet(sys::Millis at, const std::string& templateName) override;
  void MessageBoxShown(sys::Millis at, const std::string& gbkTitle, const std::string& gbkText,
                       unsigned flags, gfx::Rect screenRect) override;
  void MessageBoxClosed(sys::Millis at) override;
  void PopupMenuOpened(sys::Millis at, gfx::Point topLeft,
                       const std::vector<std::string>& gbkCaptions) override;
  void RuntimeError(sys::Millis at, int code, const std::string& gbkMessage) override;
  void MusicPlayed(sys::Millis at, const std::string& path, int count) override;
  void ProgramExited(sys::Millis at, int code, bool exitRoutinesRan) override;

  // Returned by const reference, so the vector seen here keeps growing as more calls arrive. A
  // test that needs a fixed snapshot must copy it.
  const std::vector<ObservedEvent>& Events() const { return events_; }
  std::vector<ObservedEvent> Of(ObservedEvent::Kind kind) const;

 private:
  ObservedEvent& Add(ObservedEvent::Kind kind, sys::Millis at);

  std::vector<ObservedEvent> events_;
};

}  // namespace rh::test
