/*
 * Draws a picture button and keeps its hit area in step with the picture it draws. The bytes of
 * each image are kept and decoded at the button's size through ButtonPicture, and decoded again on
 * every resize. Drawn picks one bitmap from the hover and press state. Changing wraps every state,
 * image or key change so that RebuildShape and a repaint follow only when the drawn bitmap or the
 * key differs. RebuildShape turns that bitmap and the key into a per-pixel mask that Hit reads,
 * and Paint draws the same bitmap with the same key.
 */
#include "platform/gui/picture_button.h"

#include <algorithm>

#include "platform/gfx/color.h"
#include "platform/gui/picture_source.h"

namespace rh::gui {

// The bitmaps are compared by pointer. ButtonPicture shares decodes, so an unchanged image keeps
// its address and causes no rebuild.
template <typename Change>
void PictureButton::Changing(Change change) {
  const gfx::Bitmap* before = Drawn();
  const std::optional<gfx::Pixel> keyBefore = key_;
  change();
  if (Drawn() == before && gfx::SameKey(key_, keyBefore)) return;
  RebuildShape();
  Invalidate();
}

void PictureButton::SetImage(Image which, const sys::Bytes& bytes) {
  // Empty bytes or a button with no area give a null image, and Drawn then falls back to the
  // normal image.
  auto picture = ButtonPicture(bytes, Rect().GetSize());
  const int i = static_cast<int>(which);
  bytes_[i] = bytes;
  Changing([&] { images_[i] = std::move(picture); });
}

void PictureButton::OnResized() {
  // The images were cut to the old size.
  for (int i = 0; i < 3; ++i) images_[i] = ButtonPicture(bytes_[i], Rect().GetSize());
  RebuildShape();
}

void PictureButton::SetTransparentColor(std::int32_t colorRef) {
  Changing([&] { key_ = gfx::PixelFromColorRef(colorRef); });
}

const gfx::Bitmap* PictureButton::Drawn() const {
  Image state = Image::Normal;
  // A held button shows the pressed image only while the pointer is still over it. Dragged off, it
  // shows the normal image, because hot needs !held_.
  if (held_ && heldOver_) {
    state = Image::Pressed;
  } else if (hovered_ && !held_) {
    state = Image::Hot;
  }
  const auto& chosen = images_[static_cast<int>(state)];
  const auto& picture = chosen ? chosen : images_[static_cast<int>(Image::Normal)];
  return picture ? &picture->frames.front().bitmap : nullptr;
}

bool PictureButton::Keyed() const {
  return key_ && Drawn() != nullptr;
}

void PictureButton::RebuildShape() {
  shape_.clear();
  if (!Keyed()) return;
  const gfx::Rect rect = Rect();
  if (rect.IsEmpty()) return;
  // Pixels the picture does not reach stay 0 and take no clicks. For example, a 40x30 button over
  // a 32x32 picture copies 32 columns and 30 rows, so columns 32 to 39 stay cut out.
  shape_.assign(static_cast<std::size_t>(rect.width) * rect.height, 0);
  const gfx::Bitmap* picture = Drawn();
  const int width = std::min(rect.width, picture->Width());
  const int height = std::min(rect.height, picture->Height());
  for (int y = 0; y < height; ++y) {
    const gfx::Pixel* row = picture->Row(y);
    std::uint8_t* out = &shape_[static_cast<std::size_t>(y) * rect.width];
    for (int x = 0; x < width; ++x) out[x] = gfx::SameColor(row[x], *key_) ? 0 : 1;
  }
}

bool PictureButton::Hit(gfx::Point local) const {
  const gfx::Rect rect = Rect();
  if (local.x < 0 || local.y < 0 || local.x >= rect.width || local.y >= rect.height) return false;
  if (!Keyed()) return true;
  const std::size_t at = static_cast<std::size_t>(local.y) * rect.width + local.x;
  // An index past the end of the mask counts as a miss.
  return at < shape_.size() && shape_[at] != 0;
}

void PictureButton::Paint(gfx::Painter& painter) {
  const gfx::Bitmap* picture = Drawn();
  if (!Keyed()) painter.FillRect({0, 0, Rect().width, Rect().height}, gfx::kOpaque);
  if (picture != nullptr) painter.DrawBitmap({0, 0}, *picture, key_);
}

void PictureButton::OnMouse(const MouseInput& input) {
  Changing([&] {
    switch (input.action) {
      case MouseAction::Enter:
        hovered_ = true;
        break;
      case MouseAction::Leave:
        hovered_ = false;
        break;
      case MouseAction::LeftDown:
        held_ = true;
        heldOver_ = true;
        break;
      case MouseAction::DragInOut:
        heldOver_ = input.over;
        // While dragging, the pointer's position sets both flags, so coming back over the button
        // shows the pressed image again.
        hovered_ = input.over;
        break;
      case MouseAction::LeftUp:
        held_ = false;
        heldOver_ = false;
        // On release, hover follows the pointer, so a release over the button shows the hot image
        // at once.
        hovered_ = input.over;
        break;
      case MouseAction::RightUp:
        break;
    }
  });
}

}  // namespace rh::gui
