/*
 * Schedules one capture per requested time with the headless backend and writes each captured
 * screen straight to a PNG, keeping the path of the first write that fails.
 */
#include "tools/preview/shot_taker.h"

#include <cstdio>
#include <filesystem>

#include "platform/image/png_writer.h"

namespace roseheart::preview {

std::string ShotTaker::FileName(rh::sys::Millis at) {
  char name[40];
  // %07lld pads to seven digits, e.g. 1500 gives shot-0001500.png; longer times simply make longer
  // names.
  std::snprintf(name, sizeof name, "shot-%07lld.png", static_cast<long long>(at));
  return name;
}

void ShotTaker::Arrange(rh::backend::HeadlessBackend& backend) {
  for (rh::sys::Millis at : times_) {
    backend.CaptureAt(
        at, [this](const rh::gfx::Bitmap& screen, rh::sys::Millis t) { Take(screen, t); });
  }
}

void ShotTaker::Take(const rh::gfx::Bitmap& screen, rh::sys::Millis at) {
  const std::string path = (std::filesystem::path(folder_) / FileName(at)).string();
  if (!rh::image::WritePng(screen, path, rh::image::PngEffort::Fastest) && firstFailure_.empty())
    firstFailure_ = path;
}

}  // namespace roseheart::preview
