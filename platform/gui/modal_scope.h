#pragma once

#include "platform/gui/surface.h"

namespace rh::gui {

// Makes a surface the program's modal surface for the scope's life: it gets the input meant
// for every other surface, and it is found by its native handle. Undone also when a loop inside
// unwinds (the end of the program). While it is open no window has a hot component; afterwards
// the window that was last activated gets the keyboard back, and hover is found again.
class ModalScope {
 public:
  explicit ModalScope(Surface& surface);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Surface& surface_;
};

}  // namespace rh::gui
