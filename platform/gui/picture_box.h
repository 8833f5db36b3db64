#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gui/component.h"
#include "platform/image/picture.h"

namespace rh::gui {

// A box that shows its picture stretched to its whole size over its background colour, plays
// the frames of an animated picture while it shows, and raises double-click and right-button
// events.
class PictureBox : public Component {
 public:
  using Component::Component;

  void SetPicture(std::span<const std::uint8_t> bytes);
  void Paint(gfx::Painter& painter) override;
  // The back colour fills what the picture leaves.
  bool PaintsOpaque() override { return true; }
  void ShowingChanged() override;
  void TimerFired() override;

 protected:
  void OnResized() override;

 private:
  struct ScaledFrame {
    // The decoded frame itself when it has the box's size already: a full-screen background is
    // kept once, not twice.
    const gfx::Bitmap* decoded = nullptr;
    std::optional<gfx::Bitmap> scaled;
    bool opaque = false;
    const gfx::Bitmap& Pixels() const { return scaled ? *scaled : *decoded; }
  };
  void Decode();
  // The current frame at the box's size, scaled once per size and kept.
  const ScaledFrame* CurrentFrame();
  void Animate();

  std::vector<std::uint8_t> bytes_;
  // The decoded picture; a still picture's is let go once it is scaled to the box.
  std::shared_ptr<const image::Picture> picture_;
  std::size_t frame_ = 0;
  // One slot a frame of the decoded picture; empty when there is no picture.
  std::vector<std::optional<ScaledFrame>> scaled_;
  bool animating_ = false;
};

}  // namespace rh::gui
