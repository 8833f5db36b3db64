#include "tools/check/picture_check.h"

#include <algorithm>

#include "content/show_colors.h"
#include "platform/gfx/color.h"
#include "platform/image/exif_orientation.h"
#include "platform/image/picture.h"
#include "tools/common/rose_picture.h"

namespace roseheart::check {
namespace {

constexpr rh::gfx::Pixel kColorKey = rh::gfx::PixelFromColorRef(kMagenta);

bool HoldsColorKey(const rh::gfx::Bitmap& bitmap) {
  const rh::gfx::Pixel* pixels = bitmap.Data();
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::any_of(pixels, pixels + count,
                     [](rh::gfx::Pixel p) { return rh::gfx::SameColor(p, kColorKey); });
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// What the show makes of a rose that is not 100 x 100: it draws the picture unscaled at the
// button's top-left corner, so a larger one is cut and a smaller one leaves the rest of the
// button empty.
std::string RoseSizeText(int width, int height) {
  std::string text = "the rose picture is " + SizeText(width, height) + ", not 100 x 100: ";
  const bool larger = width > tools::kRoseSide || height > tools::kRoseSide;
  const bool smaller = width < tools::kRoseSide || height < tools::kRoseSide;
  if (larger) text += "the show draws only its top-left 100 x 100 pixels";
  if (larger && smaller) text += ", and ";
  if (smaller) text += "the rest of the 100 x 100 button stays empty";
  return text;
}

}  // namespace

PictureEntry CheckPicture(const std::string& role, const std::string& file, bool found,
                          const rh::sys::Bytes& bytes, bool isRose,
                          std::vector<Warning>& warnings) {
  PictureEntry entry{role, file, found, std::nullopt, 0, 0, 0, std::nullopt};
  if (bytes.empty()) {
    if (found) {
      entry.error = "the file is empty";
      warnings.push_back({file, 0, "bad-picture", "the file is empty: no picture is shown"});
    }
    return entry;
  }
  if (std::optional<rh::image::Format> format = rh::image::Sniff(bytes)) {
    entry.format = rh::image::FormatName(*format);
  }
  // Every row of every frame is read, holding no more than a row, so that a file cut short is
  // found whatever its size.
  rh::sys::Result<rh::image::PictureInfo> info = rh::image::Inspect(bytes);
  if (!info) {
    entry.error = info.Failure().message;
    warnings.push_back({file, 0, "bad-picture", "no picture is shown: " + *entry.error});
    return entry;
  }
  entry.width = info.Value().width;
  entry.height = info.Value().height;
  entry.frames = info.Value().frames;
  if (info.Value().damage) {
    warnings.push_back({file, 0, "damaged-picture",
                        "the picture is damaged (" + *info.Value().damage +
                            "): the show draws what it can read, grey or nothing for the rest"});
  }
  entry.orientation = rh::image::ExifOrientation(bytes);
  if (entry.orientation != 1) {
    warnings.push_back({file, 0, "exif-rotation",
                        std::string("the camera stored the photo ") +
                            rh::image::OrientationName(entry.orientation) +
                            ": the show ignores that and shows it as stored, on its side"});
  }
  if (!isRose) return entry;

  if (entry.width != tools::kRoseSide || entry.height != tools::kRoseSide) {
    warnings.push_back({file, 0, "rose-size", RoseSizeText(entry.width, entry.height)});
  }
  // What the button draws: the first frame, from its top-left corner.
  rh::sys::Result<rh::image::Picture> picture = rh::image::Decode(
      bytes, {rh::image::DecodeOptions::Fit::CroppedTo, {tools::kRoseSide, tools::kRoseSide}, true});
  if (!picture || picture.Value().frames.empty()) return entry;
  const rh::gfx::Bitmap& shown = picture.Value().frames.front().bitmap;
  entry.transparent = tools::HasTransparentPixels(shown);
  if (entry.transparent) {
    warnings.push_back({file, 0, "transparent-pixels",
                        "the picture has transparent pixels: the show draws them see-through, "
                        "but they still take clicks; only magenta 0xFF00FF cuts the rose's shape"});
  } else if (!HoldsColorKey(shown)) {
    warnings.push_back({file, 0, "no-key-pixel",
                        "no pixel has the colour key 0xFF00FF: the rose shows as a square"});
  }
  return entry;
}

}  // namespace roseheart::check
