/*
 * Decodes button picture bytes through the shared picture cache, giving nullptr for empty bytes or
 * a button with no area.
 */
#include "platform/gui/picture_source.h"

#include "platform/image/picture_cache.h"

namespace rh::gui {

std::shared_ptr<const image::Picture> ButtonPicture(const sys::Bytes& bytes, gfx::Size size) {
  if (bytes.empty() || size.width <= 0 || size.height <= 0) return nullptr;
  return image::DecodeShared(bytes, {image::DecodeOptions::Fit::CroppedTo, size, true});
}

}  // namespace rh::gui
