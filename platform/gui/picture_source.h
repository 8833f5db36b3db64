#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/gfx/geometry.h"
#include "platform/image/picture.h"

namespace rh::gui {

// The decoded picture of a component's picture bytes; nullptr for "no picture" (empty,
// unrecognised or broken bytes, or a picture without frames). The same bytes give the same
// shared picture without a second decode, so a component can tell an unchanged picture by the
// pointer.
std::shared_ptr<const image::Picture> LoadPicture(std::span<const std::uint8_t> bytes,
                                                  std::optional<gfx::Size> atLeast = {});

}  // namespace rh::gui
