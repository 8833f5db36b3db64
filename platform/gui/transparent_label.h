#pragma once

#include "platform/gui/label.h"

namespace rh::gui {

// A label that draws only its caption: whatever lies behind it shows through everywhere else.
// It takes no mouse input either, so a click on it reaches what lies below (picture buttons
// under a caption stay clickable).
class TransparentLabel : public Label {
 public:
  using Label::Label;

  bool Hit(gfx::Point /*local*/) const override { return false; }
  void Paint(gfx::Painter& painter) override { PaintText(painter); }
};

}  // namespace rh::gui
