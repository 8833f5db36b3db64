#pragma once

#include <string>
#include <vector>

#include "platform/sys/file_read.h"
#include "tools/check/content_check.h"

namespace roseheart::check {

// What a picture file holds. A rose picture should be 100 x 100 and hold the colour key
// 0xFF00FF, which cuts the button's shape; a picture that does not decode shows nothing.
PictureEntry CheckPicture(const std::string& role, const std::string& file, bool found,
                          const rh::sys::Bytes& bytes, bool isRose, std::vector<Warning>& warnings);

}  // namespace roseheart::check
