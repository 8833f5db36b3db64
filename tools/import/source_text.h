#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/sys/result.h"

namespace roseheart::import {

// A text file as its author wrote it, decoded.
struct SourceText {
  std::u32string text;
  std::string encoding;  // "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE" or "GBK"
};

// Decodes a text written in UTF-8 (with or without a byte-order mark), in UTF-16 with a
// byte-order mark, or in GBK. Without a mark, a text that is valid UTF-8 is taken as UTF-8 and
// any other as GBK. A text that none of them reads gives an Error naming the line and column of
// its first bad byte.
rh::sys::Result<SourceText> DecodeSourceText(std::span<const std::uint8_t> bytes);

// The show's form of `text`: GBK, with every line end (CR LF, LF or CR alone) written as CR LF.
// A character that GBK cannot hold gives an Error "FILE:LINE:COLUMN: ..." naming it and its
// code point, or, with `replace`, the placeholder kPlaceholder in its place, counted in
// `replaced`.
struct ShowText {
  std::string gbk;
  int lines = 0;
  int replaced = 0;
  std::string lineEnds;  // what the source had: "CR LF", "LF", "CR", "mixed" or "none"
};
rh::sys::Result<ShowText> EncodeShowText(const std::u32string& text, const std::string& file,
                                         bool replace);

// What stands in for a character that GBK cannot hold: a white square, U+25A1.
inline constexpr char32_t kPlaceholder = 0x25A1;

}  // namespace roseheart::import
