/*
 * Examines one picture's bytes for the report. It handles empty files, records the format sniffed
 * from the leading bytes, and takes size and frame count from Inspect. For a rose it also checks
 * the 100 x 100 size and whether the first decoded frame holds any pixel of the colour key.
 * Warnings go to the caller's list; the returned entry records what was learnt.
 */
#include "tools/check/picture_check.h"

#include <algorithm>

#include "content/show_colors.h"
#include "platform/gfx/color.h"
#include "platform/image/picture.h"

namespace roseheart::check {
namespace {

// The colour key is built from the same kMagenta COLORREF that the settings check compares text
// colours against.
constexpr rh::gfx::Pixel kColorKey = rh::gfx::PixelFromColorRef(kMagenta);
constexpr int kRoseSide = 100;

// The pixel count is computed in size_t so that width times height cannot overflow int. An empty
// bitmap gives false.
bool HoldsColorKey(const rh::gfx::Bitmap& bitmap) {
  const rh::gfx::Pixel* pixels = bitmap.Data();
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::any_of(pixels, pixels + count,
                     [](rh::gfx::Pixel p) { return rh::gfx::SameColor(p, kColorKey); });
}

}  // namespace

PictureEntry CheckPicture(const std::string& role, const std::string& file, bool found,
                          const rh::sys::Bytes& bytes, bool isRose,
                          std::vector<Warning>& warnings) {
  // orientation and transparent stay at their defaults, 1 and false, because nothing in this
  // function sets them.
  PictureEntry entry{role, file, found, std::nullopt, 0, 0, 0, std::nullopt};
  // No bytes and no file means nothing to add here, since the missing file was already warned
  // about. No bytes from an existing file means the file is empty.
  if (bytes.empty()) {
    if (found) {
      entry.error = "the file is empty";
      warnings.push_back({file, 0, "bad-picture", "the file is empty: no picture is shown"});
    }
    return entry;
  }
  // The format is recorded before Inspect runs, so a picture that fails to inspect still reports
  // the format its bytes claim.
  if (std::optional<rh::image::Format> format = rh::image::Sniff(bytes)) {
    entry.format = rh::image::FormatName(*format);
  }
  rh::sys::Result<rh::image::PictureInfo> info = rh::image::Inspect(bytes);
  if (!info) {
    entry.error = info.Failure().message;
    warnings.push_back({file, 0, "bad-picture", "no picture is shown: " + *entry.error});
    return entry;
  }
  entry.width = info.Value().width;
  entry.height = info.Value().height;
  entry.frames = info.Value().frames;
  if (!isRose) return entry;

  // For example, a 120 x 100 rose draws "the rose picture is 120 x 100, not 100 x 100".
  if (entry.width != kRoseSide || entry.height != kRoseSide) {
    warnings.push_back({file, 0, "rose-size",
                        "the rose picture is " + std::to_string(entry.width) + " x " +
                            std::to_string(entry.height) + ", not 100 x 100"});
  }
  // The key warning is given only when decoding succeeds and yields a frame. A failed decode or an
  // empty frame list adds nothing here.
  rh::sys::Result<rh::image::Picture> picture = rh::image::Decode(bytes);
  if (picture && !picture.Value().frames.empty() &&
      !HoldsColorKey(picture.Value().frames.front().bitmap)) {
    warnings.push_back({file, 0, "no-key-pixel",
                        "no pixel has the colour key 0xFF00FF: the rose shows as a square"});
  }
  return entry;
}

}  // namespace roseheart::check
