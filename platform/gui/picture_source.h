#pragma once

#include <memory>

#include "platform/gfx/geometry.h"
#include "platform/image/picture.h"
#include "platform/sys/bytes.h"

namespace rh::gui {

// What a picture button draws of its picture bytes: the first frame, cut to the button's `size`
// from its top-left corner, as the button draws it unscaled; nullptr for "no picture" (empty,
// unrecognised or broken bytes). Shared through the program's picture cache: copies of the same
// bytes give the same picture without a second decode, so a button can tell an unchanged picture
// by the pointer.
std::shared_ptr<const image::Picture> ButtonPicture(const sys::Bytes& bytes, gfx::Size size);

}  // namespace rh::gui
