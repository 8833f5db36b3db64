#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/component.h"
#include "platform/image/animation.h"
#include "platform/sys/bytes.h"

namespace rh::gui {

// A box that shows its picture stretched to its whole size over its background colour, plays
// the frames of an animated picture while it shows, and raises double-click and right-button
// events.
class PictureBox : public Component {
 public:
  using Component::Component;

  void SetPicture(const sys::Bytes& bytes);
  void Paint(gfx::Painter& painter) override;
  // The back colour fills what the picture leaves.
  bool PaintsOpaque() override { return true; }
  void ShowingChanged() override;
  void TimerFired() override;

 protected:
  void OnResized() override;

 private:
  // The picture is decoded at the box's size, and again when the size changes: it is never held
  // at its own size, however large.
  void Decode();
  void FrameChanged();
  void Animate();

  sys::Bytes bytes_;
  std::unique_ptr<image::Animation> picture_;  // nullptr: no picture
  bool opaque_ = false;                        // the frame on show covers the whole box
  bool animating_ = false;
};

}  // namespace rh::gui
