/*
 * Builds the frames the climb benchmarks move: drawn strokes shaped like the subtitle, or the
 * sample's real subtitle cut out of a headless run of the show. Both return a full-screen bitmap
 * that is the key colour wherever there is no text, and an all-key frame when a step fails.
 */
#include "bench/backend/keyed_frames.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/show_runner.h"
#include "platform/gfx/painter.h"
#include "platform/image/bmp_writer.h"

namespace rh::bench {

gfx::Bitmap SubtitleLike(gfx::Size size) {
  gfx::Bitmap frame = *gfx::Bitmap::Create(size.width, size.height, kKey);
  gfx::Painter painter(frame);
  // Twelve rows 21 pixels apart. Each row has a stroke every 6 pixels across the 300 pixels around
  // the middle, so 50 strokes. Each stroke is a 2x16 bar with a 5x2 crossbar 6 pixels below its
  // top.
  for (int line = 0; line < 12; ++line) {
    for (int x = size.width / 2 - 150; x < size.width / 2 + 150; x += 6) {
      painter.FillRect({x, line * 21 + 2, 2, 16}, kText);
      painter.FillRect({x, line * 21 + 8, 5, 2}, kText);
    }
  }
  return frame;
}

gfx::Bitmap SampleSubtitle(gfx::Size size) {
  namespace fs = std::filesystem;
  // The one colour of the copied background; every captured pixel of another colour counts as
  // subtitle.
  const gfx::Pixel plain = gfx::MakePixel(1, 2, 3);
  std::string folder = (fs::temp_directory_path() / "roseheart-bench-XXXXXX").string();
  // mkdtemp fills in the Xs of `folder` in place. If it fails, the frame is left wholly keyed.
  if (mkdtemp(folder.data()) == nullptr) return *gfx::Bitmap::Create(size.width, size.height, kKey);
  fs::copy(fs::path(ROSEHEART_SOURCE_DIR) / "sample" / "Default", folder);
  // An 8x8 plain BMP is written under the background's name, so the show draws the plain colour
  // behind the text.
  const std::vector<std::uint8_t> background = image::EncodeBmp(*gfx::Bitmap::Create(8, 8, plain));
  std::ofstream(fs::path(folder) / "1111.jpg", std::ios::binary)
      .write(reinterpret_cast<const char*>(background.data()),
             static_cast<std::streamsize>(background.size()));
  std::optional<gfx::Bitmap> screen;
  roseheart::HeadlessShowOptions options;
  options.contentFolder = folder;
  options.screen = size;
  // Half way up the screen: every line of the sample's subtitle is on it.
  options.until = 6000;
  options.prepare = [&screen](backend::HeadlessBackend& backend) {
    // The capture at 5000 ms falls before the run stops at 6000 ms. The shot is copied row by row,
    // because it is only lent to the callback.
    backend.CaptureAt(5000, [&screen](const gfx::Bitmap& shot, sys::Millis) {
      screen = gfx::Bitmap::Create(shot.Width(), shot.Height());
      for (int y = 0; y < shot.Height(); ++y) {
        std::copy_n(shot.Row(y), shot.Width(), screen->Row(y));
      }
    });
  };
  roseheart::RunShowHeadless(options);
  fs::remove_all(folder);
  gfx::Bitmap frame = *gfx::Bitmap::Create(size.width, size.height, kKey);
  // No capture, or a screen of another size: only keyed pixels.
  if (!screen || screen->GetSize() != size) return frame;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      if (!gfx::SameColor(screen->At(x, y), plain)) frame.Set(x, y, screen->At(x, y));
    }
  }
  return frame;
}

}  // namespace rh::bench
