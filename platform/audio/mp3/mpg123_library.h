#pragma once

#include <mpg123.h>

namespace rh::audio {

// The functions of libmpg123 that the music decoder uses, from the library loaded on first use.
struct Mpg123Library {
  // Null when the library or one of its functions is missing. Loaded once; thread-safe.
  static const Mpg123Library* Get();

  decltype(&mpg123_new) create = nullptr;
  decltype(&mpg123_delete) destroy = nullptr;
  decltype(&mpg123_param) param = nullptr;
  decltype(&mpg123_format_none) formatNone = nullptr;
  decltype(&mpg123_format) format = nullptr;
  decltype(&mpg123_open) open = nullptr;
  decltype(&mpg123_getformat) getFormat = nullptr;
  decltype(&mpg123_read) read = nullptr;
  decltype(&mpg123_seek) seek = nullptr;
  decltype(&mpg123_scan) scan = nullptr;
  decltype(&mpg123_length) length = nullptr;
  decltype(&mpg123_strerror) strerror = nullptr;
};

}  // namespace rh::audio
