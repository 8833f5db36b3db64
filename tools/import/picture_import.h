#pragma once

#include <string>

#include "platform/sys/file_read.h"
#include "platform/sys/result.h"

namespace roseheart::import {

// A file as it goes into the content folder, and what the import did to it, in words.
struct ImportedFile {
  rh::sys::Bytes bytes;
  std::string action;
};

// The background (`isRose` false) or a rose picture, ready for the show. A picture in a format
// the show reads is copied as it is, unless the show would show it wrongly: a JPEG with an EXIF
// rotation is turned upright (and written as JPEG), and a rose that is not 100 x 100 or has
// transparent pixels is fitted to 100 x 100 on the colour key (and written as BMP). Any other
// format, or a picture that does not decode, gives an Error.
rh::sys::Result<ImportedFile> ImportPicture(const rh::sys::Bytes& bytes, bool isRose);

}  // namespace roseheart::import
