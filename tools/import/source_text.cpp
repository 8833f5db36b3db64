/*
 * Turns the raw bytes of an author's text into code points, and code points into the show's GBK
 * form. DecodeSourceText lets a byte-order mark choose UTF-8 or UTF-16, and without one it tries
 * strict UTF-8 and then falls back to GBK. Each decoder stops at the first byte it cannot read and
 * returns it as a BadByte, which Describe turns into a line and column through EndPosition.
 * EncodeShowText writes the code points as GBK with CR LF line ends, refusing or replacing what
 * GBK lacks.
 */
#include "tools/import/source_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/text/gbk.h"

namespace roseheart::import {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Where decoding stopped: the byte at `offset` starts no character of the encoding.
struct BadByte {
  std::size_t offset;
  std::u32string decoded;  // everything before it
};

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

// The line and column (1-based, in characters) just after `decoded`, counting CR LF, LF and CR
// alone each as one line end.
std::pair<int, int> EndPosition(const std::u32string& decoded) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    if (decoded[i] == U'\n' ||
        (decoded[i] == U'\r' && (i + 1 == decoded.size() || decoded[i + 1] != U'\n'))) {
      ++line;
      column = 1;
    } else if (decoded[i] != U'\r') {
      ++column;
    }
  }
  return {line, column};
}

std::string Describe(const BadByte& bad, Bytes bytes) {
  auto [line, column] = EndPosition(bad.decoded);
  std::string text = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                     " (byte " + std::to_string(bad.offset + 1);
  // The byte number is shown 1-based; the guard keeps the hex lookup inside the input.
  if (bad.offset < bytes.size()) text += ", 0x" + Hex(bytes[bad.offset], 2);
  return text + ")";
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::optional<BadByte> DecodeUtf8(Bytes bytes, std::u32string& out) {
  for (std::size_t at = 0; at < bytes.size();) {
    std::uint8_t lead = bytes[at];
    if (lead < 0x80) {
      out += lead;
      ++at;
      continue;
    }
    std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || at + length > bytes.size()) return BadByte{at, out};
    // The mask keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F for a two-byte form, 0x0F for
    // three, 0x07 for four.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      if ((bytes[at + i] & 0xC0) != 0x80) return BadByte{at, out};
      c = c << 6 | (bytes[at + i] & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The least value for each length rejects overlong forms: E0 80 80 builds 0, below 0x800; F4
    // 90 80 80 builds 0x110000, above the limit.
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      return BadByte{at, out};
    }
    out += c;
    at += length;
  }
  return std::nullopt;
}

std::optional<BadByte> DecodeUtf16(Bytes bytes, bool bigEndian, std::u32string& out) {
  auto unit = [&](std::size_t at) -> char32_t {
    return bigEndian ? (bytes[at] << 8 | bytes[at + 1]) : (bytes[at + 1] << 8 | bytes[at]);
  };
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    if (at + 1 >= bytes.size()) return BadByte{at, out};
    char32_t c = unit(at);
    if (c >= 0xDC00 && c <= 0xDFFF) return BadByte{at, out};
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (at + 3 >= bytes.size()) return BadByte{at, out};
      char32_t low = unit(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return BadByte{at, out};
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the
      // extra step of two skips the low unit.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    out += c;
  }
  return std::nullopt;
}

// GBK as the show reads it, except that a byte that starts no character is an error here.
std::optional<BadByte> DecodeGbk(Bytes bytes, std::u32string& out) {
  for (std::size_t at = 0; at < bytes.size();) {
    // Bytes below 0x81, and 0xFF, are read alone; any other byte is taken as the lead of a
    // two-byte pair.
    std::size_t length = bytes[at] < 0x81 || bytes[at] == 0xFF ? 1 : 2;
    if (at + length > bytes.size()) return BadByte{at, out};
    std::u32string c = rh::text::GbkToUnicode(
        std::string_view(reinterpret_cast<const char*>(bytes.data() + at), length));
    // Anything but exactly one code point, or U+FFFD, means the byte or pair maps to no character.
    if (c.size() != 1 || c[0] == 0xFFFD) return BadByte{at, out};
    out += c;
    at += length;
  }
  return std::nullopt;
}

bool StartsWith(Bytes bytes, std::initializer_list<std::uint8_t> mark) {
  return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

}  // namespace

rh::sys::Result<SourceText> DecodeSourceText(Bytes bytes) {
  SourceText source;
  std::optional<BadByte> bad;
  std::size_t markLength = 0;
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
    source.encoding = "UTF-8 with BOM";
    markLength = 3;
    bad = DecodeUtf8(bytes.subspan(3), source.text);
  } else if (StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF})) {
    const bool bigEndian = bytes[0] == 0xFE;
    source.encoding = bigEndian ? "UTF-16BE" : "UTF-16LE";
    markLength = 2;
    bad = DecodeUtf16(bytes.subspan(2), bigEndian, source.text);
  } else {
    source.encoding = "UTF-8";
    std::optional<BadByte> notUtf8 = DecodeUtf8(bytes, source.text);
    if (!notUtf8) return source;
    // DecodeUtf8 left a partial text behind, so it is cleared before GBK decodes the same bytes;
    // notUtf8 keeps its own copy for the message.
    source.encoding = "GBK";
    source.text.clear();
    std::optional<BadByte> notGbk = DecodeGbk(bytes, source.text);
    if (!notGbk) return source;
    return rh::sys::Error{"neither UTF-8 nor GBK: the first byte that is not UTF-8 is at " +
                          Describe(*notUtf8, bytes) + ", the first that is not GBK at " +
                          Describe(*notGbk, bytes)};
  }
  if (!bad) return source;
  // The decoders saw only the bytes after the mark, so the offset is moved back onto the whole
  // file for Describe; the decoded text excludes the mark, so line and column need no change.
  bad->offset += markLength;
  return rh::sys::Error{"not " + source.encoding + " at " + Describe(*bad, bytes)};
}

rh::sys::Result<ShowText> EncodeShowText(const std::u32string& text, const std::string& file,
                                         bool replace) {
  ShowText out;
  // GBK uses at most two bytes a character and each line end becomes two bytes, so twice the
  // character count is room for the usual text.
  out.gbk.reserve(text.size() * 2);
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'\r' || c == U'\n') {
      const bool crLf = c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n';
      if (crLf) ++i;
      const char* kind = crLf ? "CR LF" : c == U'\n' ? "LF" : "CR";
      // Once "mixed", the record stays so, since no kind equals it.
      if (out.lineEnds.empty())
        out.lineEnds = kind;
      else if (out.lineEnds != kind)
        out.lineEnds = "mixed";
      out.gbk += "\r\n";
      ++line;
      column = 1;
      continue;
    }
    if (!rh::text::AppendGbk(c, out.gbk)) {
      if (!replace) {
        std::string shown;
        // Control characters are left out of the message and named only by code point.
        if (c >= 0x20) rh::text::AppendUtf8(c, shown);
        return rh::sys::Error{file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                              ": " + (shown.empty() ? "" : "\"" + shown + "\" ") + "U+" +
                              Hex(static_cast<unsigned>(c), 4) + " has no GBK form"};
      }
      rh::text::AppendGbk(kPlaceholder, out.gbk);
      ++out.replaced;
    }
    ++column;
  }
  if (out.lineEnds.empty()) out.lineEnds = "none";
  // A last line without its end still counts: "a", LF, "b" gives 2 lines, "a", LF gives 1, and an
  // empty text 0.
  out.lines = line - (text.empty() || text.back() == U'\n' || text.back() == U'\r' ? 1 : 0);
  return out;
}

}  // namespace roseheart::import
