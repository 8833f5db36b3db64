#include "platform/image/exif_orientation.h"

#include <cstring>

namespace rh::image {
namespace {

constexpr int kUpright = 1;
constexpr std::uint16_t kOrientationTag = 0x0112;

// The bytes of one TIFF structure, read in its byte order; every read is checked against the end.
class TiffReader {
 public:
  TiffReader(std::span<const std::uint8_t> bytes, bool bigEndian)
      : bytes_(bytes), bigEndian_(bigEndian) {}
  bool Has(std::size_t at, std::size_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::uint16_t U16(std::size_t at) const {
    return bigEndian_ ? static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1])
                      : static_cast<std::uint16_t>(bytes_[at + 1] << 8 | bytes_[at]);
  }
  std::uint32_t U32(std::size_t at) const {
    return bigEndian_ ? std::uint32_t{U16(at)} << 16 | U16(at + 2)
                      : std::uint32_t{U16(at + 2)} << 16 | U16(at);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool bigEndian_;
};

int OrientationInTiff(std::span<const std::uint8_t> tiff) {
  if (tiff.size() < 8) return kUpright;
  bool bigEndian;
  if (std::memcmp(tiff.data(), "II*\0", 4) == 0) {
    bigEndian = false;
  } else if (std::memcmp(tiff.data(), "MM\0*", 4) == 0) {
    bigEndian = true;
  } else {
    return kUpright;
  }
  TiffReader reader(tiff, bigEndian);
  const std::size_t directory = reader.U32(4);
  if (!reader.Has(directory, 2)) return kUpright;
  const std::size_t entries = reader.U16(directory);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + 12 * i;
    if (!reader.Has(entry, 12)) return kUpright;
    if (reader.U16(entry) != kOrientationTag) continue;
    const int value = reader.U16(entry + 8);  // a SHORT is stored first in the value field
    return value >= 1 && value <= 8 ? value : kUpright;
  }
  return kUpright;
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return kUpright;
  // Walk the marker segments up to the start of the scan, where the metadata ends.
  std::size_t at = 2;
  while (at + 4 <= bytes.size() && bytes[at] == 0xFF) {
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xDA || marker == 0xD9) break;
    const std::size_t length = static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
    if (length < 2 || length > bytes.size() - at - 2) break;
    std::span<const std::uint8_t> body = bytes.subspan(at + 4, length - 2);
    if (marker == 0xE1 && body.size() >= 6 && std::memcmp(body.data(), "Exif\0\0", 6) == 0) {
      return OrientationInTiff(body.subspan(6));
    }
    at += 2 + length;
  }
  return kUpright;
}

const char* OrientationName(int orientation) {
  switch (orientation) {
    case 2:
      return "mirrored left to right";
    case 3:
      return "turned 180 degrees";
    case 4:
      return "mirrored top to bottom";
    case 5:
      return "mirrored and turned 90 degrees anticlockwise";
    case 6:
      return "turned 90 degrees clockwise";
    case 7:
      return "mirrored and turned 90 degrees clockwise";
    case 8:
      return "turned 90 degrees anticlockwise";
    default:
      return "upright";
  }
}

gfx::Bitmap Upright(const gfx::Bitmap& bitmap, int orientation) {
  const int w = bitmap.Width();
  const int h = bitmap.Height();
  // Each orientation is a choice of three: the sides swapped, the columns and the rows reversed.
  const bool transpose = orientation >= 5 && orientation <= 8;
  const bool flipX = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
  const bool flipY = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
  std::optional<gfx::Bitmap> out = gfx::Bitmap::CreateUnset(transpose ? h : w, transpose ? w : h);
  if (!out) return bitmap;  // an empty picture has nothing to turn
  for (int y = 0; y < out->Height(); ++y) {
    gfx::Pixel* row = out->Row(y);
    for (int x = 0; x < out->Width(); ++x) {
      // The stored pixel that shows at (x, y) once the picture is upright.
      int sx = transpose ? y : x;
      int sy = transpose ? x : y;
      if (flipX) sx = w - 1 - sx;
      if (flipY) sy = h - 1 - sy;
      row[x] = bitmap.At(sx, sy);
    }
  }
  return std::move(*out);
}

}  // namespace rh::image
