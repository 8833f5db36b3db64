#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gfx/geometry.h"
#include "platform/image/picture.h"

namespace rh::gui {

// The decoded picture of a component's picture bytes; nullptr for "no picture" (empty,
// unrecognised or broken bytes, or a picture without frames).

// Shared through the program's picture cache: the same bytes give the same picture without a
// second decode, so a component can tell an unchanged picture by the pointer.
std::shared_ptr<const image::Picture> SharedPicture(std::span<const std::uint8_t> bytes);

// Decoded for a box of `box` size: a big JPEG may be reduced while it is decoded, never below
// that size. Not shared; a box keeps its own.
std::shared_ptr<const image::Picture> PictureForBox(std::span<const std::uint8_t> bytes,
                                                    gfx::Size box);

}  // namespace rh::gui
