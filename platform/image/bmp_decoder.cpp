#include "platform/image/bmp_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/decode_failure.h"
#include "platform/image/jpeg_decoder.h"
#include "platform/image/png_decoder.h"
#include "platform/image/row_sink.h"

namespace rh::image {

namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kInfoStart = 14;  // after the file header

// Compression values of the Windows headers. An OS/2 v2 header uses 3 and 4 for Huffman 1D
// and RLE24, which we do not read.
enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitfields = 3,
  kJpeg = 4,
  kPng = 5,
  kAlphaBitfields = 6,
};

std::uint16_t U16(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One colour channel given by a bit mask. Values are scaled to 8 bits (a 5-bit 31 becomes 255),
// not shifted, so that white stays white whatever the channel width.
class Channel {
 public:
  explicit Channel(std::uint32_t mask, std::uint8_t absent = 0)
      : mask_(mask),
        shift_(mask == 0 ? 0 : std::countr_zero(mask)),
        max_(mask >> shift_),
        absent_(absent) {}

  std::uint8_t Extract(std::uint32_t value) const {
    if (max_ == 0) return absent_;
    const std::uint64_t v = (value & mask_) >> shift_;
    return static_cast<std::uint8_t>((v * 255 + max_ / 2) / max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint64_t max_;
  std::uint8_t absent_;
};

struct Masks {
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct Header {
  std::uint32_t infoSize = 0;
  long long width = 0;
  long long height = 0;  // always positive; topDown gives the row order
  bool topDown = false;
  int planes = 1;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colorsUsed = 0;
  Masks masks;
  std::size_t headerEnd = 0;  // where the palette starts, after any masks
  std::size_t pixelOffset = 0;
};

using Palette = std::array<gfx::Pixel, 256>;

bool KnownInfoSize(std::uint32_t size) {
  // 12 core (OS/2 v1, Windows v2), 16 and 64 OS/2 v2, 40 v3, 52 and 56 the v3 variants with
  // masks inside, 108 v4, 124 v5.
  constexpr std::uint32_t kSizes[] = {12, 16, 40, 52, 56, 64, 108, 124};
  return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes);
}

bool IsOs2V2(std::uint32_t infoSize) {
  return infoSize == 16 || infoSize == 64;
}

sys::Error Unsupported(std::string_view what) {
  return {"unsupported bmp: " + std::string(what)};
}

// The masks of a BITFIELDS picture lie inside a header of 52 bytes and more, or after a 40-byte
// one (three of them, or four for ALPHABITFIELDS).
std::optional<sys::Error> ReadMasks(Bytes b, Header& h) {
  int count = h.compression == kAlphaBitfields ? 4 : 3;
  const std::size_t at = kInfoStart + 40;
  if (h.infoSize >= 52) {
    count = h.infoSize >= 56 ? 4 : 3;
  } else {
    h.headerEnd = at + 4 * static_cast<std::size_t>(count);
    if (h.headerEnd > b.size()) return Broken(Format::Bmp, "masks cut short");
  }
  h.masks.red = U32(b, at);
  h.masks.green = U32(b, at + 4);
  h.masks.blue = U32(b, at + 8);
  h.masks.alpha = count == 4 ? U32(b, at + 12) : 0;
  return std::nullopt;
}

std::optional<sys::Error> CheckFormat(const Header& h) {
  const int bits = h.bitCount;
  switch (h.compression) {
    case kRgb:
      if (bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
          bits == 32) {
        return std::nullopt;
      }
      break;
    case kRle8:
    case kRle4:
      if (bits != (h.compression == kRle8 ? 8 : 4)) break;
      // Compressed rows only run bottom-up.
      if (h.topDown) return Broken(Format::Bmp, "top-down rows with RLE");
      return std::nullopt;
    case kBitfields:
    case kAlphaBitfields:
      if (bits == 16 || bits == 32) return std::nullopt;
      break;
    default:
      return Unsupported("compression " + std::to_string(h.compression));
  }
  return Unsupported(std::to_string(bits) + " bits per pixel with compression " +
                     std::to_string(h.compression));
}

std::size_t PaletteEntrySize(const Header& h) {
  return h.infoSize == 12 ? 3 : 4;
}

sys::Result<Header> ReadHeader(Bytes b) {
  if (b.size() < kInfoStart + 4) return Broken(Format::Bmp, "header cut short");
  Header h;
  h.infoSize = U32(b, kInfoStart);
  if (!KnownInfoSize(h.infoSize)) {
    return Broken(Format::Bmp, "info header of " + std::to_string(h.infoSize) + " bytes");
  }
  h.headerEnd = kInfoStart + h.infoSize;
  if (h.headerEnd > b.size()) return Broken(Format::Bmp, "header cut short");
  long long height = 0;
  if (h.infoSize == 12) {
    h.width = U16(b, 18);
    height = U16(b, 20);
    h.planes = U16(b, 22);
    h.bitCount = U16(b, 24);
  } else {
    h.width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    h.planes = U16(b, 26);
    h.bitCount = U16(b, 28);
    // A short OS/2 v2 header leaves out the fields after the bit count; they count as 0.
    if (h.infoSize >= 20) h.compression = U32(b, 30);
    if (h.infoSize >= 36) h.colorsUsed = U32(b, 46);
  }
  h.topDown = height < 0;
  h.height = std::llabs(height);
  if (h.planes != 1) return Broken(Format::Bmp, "planes is not 1");
  if (auto failure = CheckSize(Format::Bmp, h.width, h.height)) return *failure;
  if (IsOs2V2(h.infoSize) && (h.compression == kBitfields || h.compression == kJpeg)) {
    return Unsupported("OS/2 compression " + std::to_string(h.compression));
  }
  if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
    if (auto failure = ReadMasks(b, h)) return *failure;
  } else if (h.bitCount == 16) {
    h.masks = {0x7C00, 0x03E0, 0x001F, 0};
  } else if (h.bitCount == 32) {
    // The fourth byte of a plain 32-bit pixel is unused, as GDI draws it: the picture is opaque.
    h.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  }
  // bfOffBits is the one field trusted to say where the pixels start.
  h.pixelOffset = U32(b, 10);
  if (h.pixelOffset < h.headerEnd || h.pixelOffset >= b.size()) {
    return Broken(Format::Bmp, "pixel data offset outside the file");
  }
  // A palette size that the file states must be there; one merely implied may be cut short.
  if (h.bitCount <= 8 && h.colorsUsed > (h.pixelOffset - h.headerEnd) / PaletteEntrySize(h)) {
    return Broken(Format::Bmp, "palette larger than the file holds");
  }
  return h;
}

// Colours the file does not give (a short palette, an index beyond it) are opaque black.
Palette ReadPalette(Bytes b, const Header& h) {
  Palette palette;
  palette.fill(gfx::kOpaque);
  if (h.bitCount > 8) return palette;
  const std::size_t entrySize = PaletteEntrySize(h);
  const std::size_t maxEntries = std::size_t{1} << h.bitCount;
  std::size_t entries =
      h.colorsUsed == 0 ? maxEntries : std::min<std::size_t>(h.colorsUsed, maxEntries);
  // The palette ends where the pixels begin, whatever the header claims.
  entries = std::min(entries, (h.pixelOffset - h.headerEnd) / entrySize);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = h.headerEnd + i * entrySize;
    palette[i] = gfx::MakePixel(b[at + 2], b[at + 1], b[at]);
  }
  return palette;
}

int RowIndex(const Header& h, long long storedRow) {
  return static_cast<int>(h.topDown ? storedRow : h.height - 1 - storedRow);
}

gfx::Size SizeOf(const Header& h) {
  return {static_cast<int>(h.width), static_cast<int>(h.height)};
}

sys::Result<Picture> Kept(RowSink& sink, const Header& h) {
  std::optional<gfx::Bitmap> bitmap = sink.Take();
  if (!bitmap) return Broken(Format::Bmp, "rows missing");
  return StillPicture(std::move(*bitmap), SizeOf(h));
}

// The rows go to the sink top to bottom, whichever order the file stores them in.
sys::Result<Picture> DecodeUncompressed(Bytes b, const Header& h, const Palette& palette,
                                        const DecodeOptions& options) {
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
  if (rowBytes * static_cast<std::uint64_t>(h.height) > b.size() - h.pixelOffset) {
    return Broken(Format::Bmp, "pixel data cut short");
  }
  std::optional<RowSink> sink = RowSink::For(SizeOf(h), options);
  if (!sink) return TooLarge(h.width, h.height);
  std::vector<gfx::Pixel> line(static_cast<std::size_t>(h.width));
  const Channel red(h.masks.red), green(h.masks.green), blue(h.masks.blue);
  const Channel alpha(h.masks.alpha, 255);
  const int bits = h.bitCount;
  auto pixelAt = [&](std::size_t row, int x) {
    if (bits <= 8) {
      const int perByte = 8 / bits;
      const int shift = 8 - bits * (x % perByte + 1);
      return palette[(b[row + x / perByte] >> shift) & ((1 << bits) - 1)];
    }
    const auto at = static_cast<std::size_t>(x) * (bits / 8) + row;
    if (bits == 24) return gfx::MakePixel(b[at + 2], b[at + 1], b[at]);
    const std::uint32_t v = bits == 16 ? U16(b, at) : U32(b, at);
    return gfx::MakePixel(red.Extract(v), green.Extract(v), blue.Extract(v), alpha.Extract(v));
  };
  for (int y = 0; y < h.height; ++y) {
    const std::size_t row = h.pixelOffset + static_cast<std::size_t>(RowIndex(h, y) * rowBytes);
    for (int x = 0; x < h.width; ++x) line[static_cast<std::size_t>(x)] = pixelAt(row, x);
    sink->Put(line.data());
  }
  return Kept(*sink, h);
}

// Run-length data draws into a picture that starts fully transparent: pixels skipped by delta
// and end-of-line codes are meant to show what lies behind. Runs and deltas that leave the
// picture are clipped, and data that ends early keeps what was drawn so far.
//
// FIXME: the runs may go anywhere in the picture, so it is held at its full size while it is
// decoded, however small the box it is shown in.
sys::Result<Picture> DecodeRle(Bytes b, const Header& h, const Palette& palette,
                               const DecodeOptions& options) {
  std::optional<RowSink> sink = RowSink::For(SizeOf(h), options);
  if (!sink) return TooLarge(h.width, h.height);
  auto bitmap = gfx::Bitmap::Create(static_cast<int>(h.width), static_cast<int>(h.height), 0);
  if (!bitmap) return TooLarge(h.width, h.height);
  const bool four = h.compression == kRle4;
  long long x = 0, y = 0;
  auto put = [&](int index) {
    if (x < h.width) bitmap->Set(static_cast<int>(x), RowIndex(h, y), palette[index]);
    ++x;
  };
  auto nibble = [&](std::uint8_t value, int i) { return i % 2 == 0 ? value >> 4 : value & 15; };
  std::size_t pos = h.pixelOffset;
  while (pos + 2 <= b.size() && y < h.height) {
    const std::uint8_t count = b[pos], value = b[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? nibble(value, i) : value);
    } else if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (pos + 2 > b.size()) break;
      x += b[pos];
      y += b[pos + 1];
      pos += 2;
    } else {  // `value` literal pixels, padded to a 16-bit boundary
      const std::size_t dataBytes = four ? (value + 1) / 2 : value;
      if (pos + dataBytes > b.size()) break;
      for (int i = 0; i < value; ++i) put(four ? nibble(b[pos + i / 2], i) : b[pos + i]);
      pos += (dataBytes + 1) & ~std::size_t{1};
    }
  }
  sink->PutAll(std::move(*bitmap));
  return Kept(*sink, h);
}

// Printers accept a whole JPEG or PNG file as the pixel data of a bitmap; the stream is a
// picture of its own and goes to its own decoder.
sys::Result<Picture> DecodeEmbedded(Bytes b, const Header& h, const DecodeOptions& options) {
  const Bytes stream = b.subspan(h.pixelOffset);
  if (h.compression == kJpeg && SniffJpeg(stream)) return DecodeJpeg(stream, options);
  if (h.compression == kPng && SniffPng(stream)) return DecodePng(stream, options);
  return Broken(Format::Bmp, "embedded stream is not the format its header names");
}

}  // namespace

bool SniffBmp(Bytes bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

sys::Result<Picture> DecodeBmp(Bytes bytes, const DecodeOptions& options) {
  sys::Result<Header> header = ReadHeader(bytes);
  if (!header) return header.Failure();
  const Header& h = header.Value();
  if (h.compression == kJpeg || h.compression == kPng) return DecodeEmbedded(bytes, h, options);
  if (auto failure = CheckFormat(h)) return *failure;
  const Palette palette = ReadPalette(bytes, h);
  if (h.compression == kRle4 || h.compression == kRle8) {
    return DecodeRle(bytes, h, palette, options);
  }
  return DecodeUncompressed(bytes, h, palette, options);
}

}  // namespace rh::image
