#include "platform/gui/picture_source.h"

#include "platform/image/picture_cache.h"

namespace rh::gui {

std::shared_ptr<const image::Picture> SharedPicture(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  auto picture = image::DecodeShared(bytes);
  return picture && !picture->frames.empty() ? picture : nullptr;
}

std::shared_ptr<const image::Picture> PictureForBox(std::span<const std::uint8_t> bytes,
                                                    gfx::Size box) {
  if (bytes.empty()) return nullptr;
  image::DecodeOptions options;
  if (box.width > 0 && box.height > 0) options.atLeast = box;
  auto decoded = image::Decode(bytes, options);
  if (!decoded || decoded.Value().frames.empty()) return nullptr;
  return std::make_shared<const image::Picture>(std::move(decoded).Value());
}

}  // namespace rh::gui
