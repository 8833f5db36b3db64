/*
 * Builds the content folders, marker pictures and headless runs that the opening-sequence tests
 * use, and finds what a run drew. ContentFolder writes each file into its temporary folder and
 * returns itself so calls chain, and Standard fills it with a backdrop, marker roses and delays.
 * RunShow hands the folder to the headless show and, in the prepare hook, points the observer at
 * the backend so its records are copied at program exit. The same hook registers one capture per
 * requested time. FindPixels and HeartPoint turn shots into marker positions and heart indices
 * into screen corners.
 */
#include "tests/show/show_fixture.h"

#include "content/heart_layout.h"

namespace roseheart::test {
namespace {

// Appends the low `bytes` bytes of value, least significant first, as BMP headers store them: 54
// with 4 bytes gives 36 00 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

gfx::Bitmap Filled(int width, int height, gfx::Pixel color) {
  return *gfx::Bitmap::Create(width, height, color);
}

}  // namespace

std::string BmpOf(const gfx::Bitmap& bitmap) {
  // Each BMP row is padded to a multiple of four bytes: width 16 gives 48 bytes, width 5 gives 15
  // rounded up to 16.
  const int rowBytes = (bitmap.Width() * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * bitmap.Height());
  std::string out = "BM";
  // File size: the 14-byte file header and the 40-byte info header, then the pixel bytes.
  PutLe(out, 54 + pixelBytes, 4);
  PutLe(out, 0, 4);
  // Offset of the pixel data, straight after the two headers.
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(bitmap.Width()), 4);
  // A positive height means rows are stored bottom-up, which is why the loop below starts at the
  // last row.
  PutLe(out, static_cast<std::uint32_t>(bitmap.Height()), 4);
  // One plane, 24 bits per pixel, then compression 0 for uncompressed data.
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, pixelBytes, 4);
  // Resolution fields, in pixels per metre, followed by zero palette counts.
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = bitmap.Height() - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const gfx::Pixel p = bitmap.At(x, y);
      // Each pixel goes out as blue, green, red; alpha is dropped.
      row.push_back(static_cast<char>(gfx::BlueOf(p)));
      row.push_back(static_cast<char>(gfx::GreenOf(p)));
      row.push_back(static_cast<char>(gfx::RedOf(p)));
    }
    // Zero bytes pad the row up to rowBytes.
    row.resize(static_cast<std::size_t>(rowBytes), '\0');
    out += row;
  }
  return out;
}

std::string MarkerRose(gfx::Pixel left, gfx::Pixel right) {
  // The magenta fill is keyed out on screen, so only the two corner markers show.
  gfx::Bitmap rose = Filled(100, 100, kMagentaPixel);
  rose.Set(0, 0, left);
  rose.Set(99, 0, right);
  return BmpOf(rose);
}

std::string SolidRose(gfx::Pixel color) { return BmpOf(Filled(100, 100, color)); }

ContentFolder& ContentFolder::Background(const std::string& bytes) {
  folder_->Write("1111.jpg", bytes);
  return *this;
}
ContentFolder& ContentFolder::Roses(const std::string& normal, const std::string& focus) {
  folder_->Write("MGH_Default.bmp", normal);
  folder_->Write("MGH_Focus.bmp", focus);
  return *this;
}
ContentFolder& ContentFolder::Subtitle(const std::string& gbk) {
  folder_->Write("Subtitle.txt", gbk);
  return *this;
}
ContentFolder& ContentFolder::Messages(const std::string& gbk) {
  folder_->Write("MsgBox.txt", gbk);
  return *this;
}
ContentFolder& ContentFolder::Config(const std::string& text) {
  folder_->Write("Config.ini", text);
  return *this;
}

// The background is a 16 x 9 BMP written under the name 1111.jpg, and the delays go into a [Delay]
// section; a later Config call writes Config.ini again.
ContentFolder ContentFolder::Standard(int subtitleMs, int paintingMs, int flickerMs) {
  ContentFolder content;
  content.Background(BmpOf(Filled(16, 9, kBackdrop)))
      .Roses(MarkerRose(kNormalMark, kNormalMarkRight), MarkerRose(kFocusMark, kNormalMarkRight))
      .Config("[Delay]\r\nSubtitle=" + std::to_string(subtitleMs) +
              "\r\nPainting=" + std::to_string(paintingMs) +
              "\r\nFlicker=" + std::to_string(flickerMs) + "\r\n");
  return content;
}

// Steps are one pixel each over the subtitle's lines at 21 each plus the screen height: 3 lines on
// 768 give 831 steps, so at 10 ms the heart starts at 8310. The last copy follows 29 painting
// waits later, 8310 + 8700 = 17010 at 300 ms. Negative delays count as zero.
Timeline TimelineFor(int subtitleLines, int screenHeight, int subtitleMs, int paintingMs) {
  const Millis steps = static_cast<Millis>(subtitleLines * 21.0 + screenHeight);
  const Millis heartStart = steps * std::max(subtitleMs, 0);
  return {heartStart, heartStart + 29 * static_cast<Millis>(std::max(paintingMs, 0))};
}

void ShowObserver::ProgramExited(Millis at, int code, bool exitRoutinesRan) {
  // The base class records the exit event first; the backend's records are copied while the
  // backend still exists.
  RecordingObserver::ProgramExited(at, code, exitRoutinesRan);
  if (backend != nullptr) records = backend->Records();
}

ShowRun RunShow(const std::string& contentFolder, const RunSpec& wanted) {
  ShowRun run;
  HeadlessShowOptions options;
  // An empty path is replaced by a folder path that does not exist.
  options.contentFolder = contentFolder.empty() ? "/nonexistent-roseheart-content" : contentFolder;
  options.screen = wanted.screen;
  options.until = wanted.until;
  options.inputs = wanted.inputs;
  options.observer = &run.observer;
  options.keepBackendRecords = true;
  // Runs once the backend exists; each capture stores its bitmap in run.shots under the time it
  // was taken.
  options.prepare = [&](rh::backend::HeadlessBackend& b) {
    run.observer.backend = &b;
    for (Millis at : wanted.shotsAt) {
      b.CaptureAt(at, [&run](const gfx::Bitmap& shot, Millis t) { run.shots[t] = shot; });
    }
  };
  run.result = RunShowHeadless(options);
  // The backend is gone once the run returns, so the pointer is cleared.
  run.observer.backend = nullptr;
  return run;
}

// Scans row by row, so the points come out ordered by y, then x; tests compare against lists built
// in that order.
std::vector<gfx::Point> FindPixels(const gfx::Bitmap& shot, gfx::Pixel mark) {
  std::vector<gfx::Point> found;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      if (gfx::SameColor(shot.At(x, y), mark)) found.push_back({x, y});
    }
  }
  return found;
}

// The heart tables describe an 800 x 600 area centred on the screen. On 1365 x 768 the x offset is
// 282.5, so a table x of 342 gives 624.5, truncated to 624. The cast truncates toward zero, so
// negative results round up, and k is one-based with no range check.
gfx::Point HeartPoint(int k, gfx::Size screen) {
  const auto index = static_cast<std::size_t>(k - 1);
  return {static_cast<int>(kHeartX[index] + screen.width / 2.0 - 400),
          static_cast<int>(kHeartY[index] + screen.height / 2.0 - 300)};
}

}  // namespace roseheart::test
