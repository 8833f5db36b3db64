/*
 * Stores each observer callback as an ObservedEvent, in the order the calls arrive; Of returns
 * copies of the events of one kind in that same order. Each callback fills only the fields its
 * kind uses, and the rest keep their defaults. name holds a template name, title, message or path
 * depending on the kind, and number holds a code or a count.
 */
#include "tests/support/recording_observer.h"

namespace rh::test {

using Kind = ObservedEvent::Kind;

// Appends a default event and returns a reference to it, which is valid only until the next
// push_back, so each callback fills its event before anything else is added.
ObservedEvent& RecordingObserver::Add(Kind kind, sys::Millis at) {
  events_.push_back({});
  events_.back().kind = kind;
  events_.back().at = at;
  return events_.back();
}

void RecordingObserver::WindowShown(sys::Millis at, const std::string& templateName) {
  Add(Kind::WindowShown, at).name = templateName;
}

void RecordingObserver::WindowDestroyed(sys::Millis at, const std::string& templateName) {
  Add(Kind::WindowDestroyed, at).name = templateName;
}

void RecordingObserver::ComponentShown(sys::Millis at, const std::string& windowTemplateName,
                                       const std::string& componentName,
                                       const std::string& gbkTag, gfx::Rect screenRect) {
  ObservedEvent& event = Add(Kind::ComponentShown, at);
  event.name = windowTemplateName;
  event.component = componentName;
  event.tag = gbkTag;
  event.rect = screenRect;
}

void RecordingObserver::EscClosesSet(sys::Millis at, const std::string& templateName) {
  Add(Kind::EscClosesSet, at).name = templateName;
}

void RecordingObserver::MessageBoxShown(sys::Millis at, const std::string& gbkTitle,
                                        const std::string& gbkText, unsigned flags,
                                        gfx::Rect screenRect) {
  ObservedEvent& event = Add(Kind::MessageBoxShown, at);
  event.name = gbkTitle;
  event.text = gbkText;
  event.flags = flags;
  event.rect = screenRect;
}

void RecordingObserver::MessageBoxClosed(sys::Millis at) {
  Add(Kind::MessageBoxClosed, at);
}

void RecordingObserver::PopupMenuOpened(sys::Millis at, gfx::Point topLeft,
                                        const std::vector<std::string>& gbkCaptions) {
  ObservedEvent& event = Add(Kind::PopupMenuOpened, at);
  event.position = topLeft;
  event.captions = gbkCaptions;
}

// The code goes in number and the message in name, which is where RaiseInProgram reads them.
void RecordingObserver::RuntimeError(sys::Millis at, int code, const std::string& gbkMessage) {
  ObservedEvent& event = Add(Kind::RuntimeError, at);
  event.number = code;
  event.name = gbkMessage;
}

void RecordingObserver::MusicPlayed(sys::Millis at, const std::string& path, int count) {
  ObservedEvent& event = Add(Kind::MusicPlayed, at);
  event.name = path;
  event.number = count;
}

// The exit code goes in number.
void RecordingObserver::ProgramExited(sys::Millis at, int code, bool exitRoutinesRan) {
  ObservedEvent& event = Add(Kind::ProgramExited, at);
  event.number = code;
  event.exitRoutinesRan = exitRoutinesRan;
}

// Returns copies, so callers can keep them after more events are recorded.
std::vector<ObservedEvent> RecordingObserver::Of(Kind kind) const {
  std::vector<ObservedEvent> found;
  for (const ObservedEvent& event : events_) {
    if (event.kind == kind) found.push_back(event);
  }
  return found;
}

}  // namespace rh::test
