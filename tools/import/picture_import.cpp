/*
 * Checks a picture file for the show and returns either its own bytes or a re-encoded upright
 * copy, with a sentence on what was done. The format is sniffed first, and a refused file is named
 * by its leading bytes; a readable one is decoded, and only its first frame is measured and
 * checked. A background that needs turning is re-encoded as JPEG, while a rose that needs turning,
 * has transparency or is off size goes through FitRose and BMP.
 */
#include "tools/import/picture_import.h"

#include <cstring>
#include <string_view>

#include "platform/image/bmp_writer.h"
#include "platform/image/exif_orientation.h"
#include "platform/image/jpeg_writer.h"
#include "platform/image/picture.h"
#include "tools/common/rose_picture.h"

namespace roseheart::import {
namespace {

// A photo turned upright is written again; at this quality it keeps the look of the original.
constexpr int kJpegQuality = 92;

// True when `tag` lies wholly inside `bytes` at `at`; the size test comes first so memcmp never
// reads past a short file.
bool HasAt(const rh::sys::Bytes& bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + tag.size() &&
         std::memcmp(bytes.data() + at, tag.data(), tag.size()) == 0;
}

// The name of a picture format that the show does not read, for the message that refuses it.
std::string OtherFormatName(const rh::sys::Bytes& bytes) {
  if (HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WEBP")) return "WebP";
  if (HasAt(bytes, 4, "ftypavif")) return "AVIF";
  if (HasAt(bytes, 4, "ftyphei") || HasAt(bytes, 4, "ftypmif1")) return "HEIF/HEIC";
  // The explicit length 4 keeps the NUL byte in each tag, which a string_view built from the
  // literal alone would cut off at the NUL.
  if (HasAt(bytes, 0, {"II*\0", 4}) || HasAt(bytes, 0, {"MM\0*", 4})) return "TIFF";
  if (HasAt(bytes, 0, "8BPS")) return "Photoshop (PSD)";
  if (HasAt(bytes, 0, "%PDF")) return "PDF";
  if (HasAt(bytes, 0, "<svg") || HasAt(bytes, 0, "<?xml")) return "SVG";
  return "not a picture format the show knows";
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

rh::sys::Result<ImportedFile> ImportPicture(const rh::sys::Bytes& bytes, bool isRose) {
  if (bytes.empty()) return rh::sys::Error{"the file is empty"};
  std::optional<rh::image::Format> format = rh::image::Sniff(bytes);
  if (!format) {
    return rh::sys::Error{"the file is " + OtherFormatName(bytes) +
                          ": the show reads only JPEG, PNG, BMP and GIF"};
  }
  rh::sys::Result<rh::image::Picture> picture = rh::image::Decode(bytes);
  if (!picture) return rh::sys::Error{"the picture does not decode: " + picture.Failure().message};
  const rh::gfx::Bitmap& first = picture.Value().frames.front().bitmap;
  const std::string name = rh::image::FormatName(*format);
  const std::string size = SizeText(first.Width(), first.Height());
  const int orientation = rh::image::ExifOrientation(bytes);
  const bool transparent = isRose && tools::HasTransparentPixels(first);
  const bool wrongSize =
      isRose && (first.Width() != tools::kRoseSide || first.Height() != tools::kRoseSide);

  // EXIF orientation 1 needs no turn, so such a picture with nothing else to change is returned
  // byte for byte.
  if (orientation == 1 && !transparent && !wrongSize) {
    return ImportedFile{bytes, "copied (" + name + ", " + size + ")"};
  }
  std::string action = name + " " + size;
  if (orientation != 1) {
    action += std::string(", stored ") + rh::image::OrientationName(orientation);
  }
  if (transparent) action += ", with transparent pixels";
  rh::gfx::Bitmap upright = rh::image::Upright(first, orientation);
  if (!isRose) {
    rh::sys::Bytes jpeg = rh::image::EncodeJpeg(upright, kJpegQuality);
    if (jpeg.empty()) return rh::sys::Error{"the upright picture cannot be written as JPEG"};
    return ImportedFile{std::move(jpeg), action + ": turned upright, written as JPEG " +
                                             SizeText(upright.Width(), upright.Height())};
  }
  // Any rose that reaches here is fitted and written as BMP, even one that only needed turning: a
  // rose stored rotated but 100 x 100 and opaque still becomes BMP.
  return ImportedFile{rh::image::EncodeBmp(tools::FitRose(upright)),
                      action + ": " + (orientation != 1 ? "turned upright, " : "") +
                          "fitted to 100 x 100 on the colour key, written as BMP"};
}

}  // namespace roseheart::import
