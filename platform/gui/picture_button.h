#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gui/component.h"
#include "platform/image/picture.h"
#include "platform/sys/bytes.h"

namespace rh::gui {

// A button drawn as one picture, unscaled, at its top-left corner: the hot image while the
// pointer is over it, the pressed image while the left button is held on it, otherwise the
// normal image; a missing hot or pressed image falls back to the normal one. A transparent
// colour cuts the keyed pixels and the part the picture does not cover out of both the drawing
// and the hit area; without one the rest of the rectangle is black.
class PictureButton : public Component {
 public:
  using Component::Component;

  enum class Image { Normal, Hot, Pressed };
  void SetImage(Image which, const sys::Bytes& bytes);
  void SetTransparentColor(std::int32_t colorRef);

  bool Hit(gfx::Point local) const override;
  void Paint(gfx::Painter& painter) override;

 protected:
  void OnMouse(const MouseInput& input) override;
  void OnResized() override;

 private:
  const gfx::Bitmap* Drawn() const;
  // The transparent colour cuts the shape out of the drawn picture. With no picture to draw
  // there is nothing to cut: the button is a black square, keyed or not.
  bool Keyed() const;
  // Call around every change that may change the drawn picture: repaints and reshapes only
  // when it did change.
  template <typename Change>
  void Changing(Change change);
  void RebuildShape();

  // The bytes of each image, and what the button draws of them at its size.
  sys::Bytes bytes_[3];
  std::shared_ptr<const image::Picture> images_[3];
  std::optional<gfx::Pixel> key_;
  bool hovered_ = false;
  bool held_ = false;
  bool heldOver_ = false;
  // One byte per pixel of the rectangle: 1 where the button takes the mouse. Empty without a
  // key, when the whole rectangle does.
  std::vector<std::uint8_t> shape_;
};

}  // namespace rh::gui
