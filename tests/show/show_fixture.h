#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/show_runner.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/gfx/bitmap.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_colors.h"

namespace roseheart::test {

namespace gfx = rh::gfx;
using rh::sys::Millis;

// Colours the fixtures draw with, as screen pixels.
constexpr gfx::Pixel kBackdrop = gfx::MakePixel(0x20, 0x40, 0x60);
constexpr gfx::Pixel kNormalMark = rh::test::kBlue;
constexpr gfx::Pixel kNormalMarkRight = rh::test::kGreen;
constexpr gfx::Pixel kFocusMark = gfx::MakePixel(255, 255, 0);
constexpr gfx::Pixel kMagentaPixel = rh::test::kMagenta;

// A 24-bit bottom-up BMP file of `bitmap`.
std::string BmpOf(const gfx::Bitmap& bitmap);
// A 100 x 100 rose picture that is magenta but for one pixel of `left` at its top-left corner and
// one of `right` at its top-right corner: on screen, the two pixels show exactly where the rose
// stands, and the rest is keyed out.
std::string MarkerRose(gfx::Pixel left, gfx::Pixel right);
// A rose picture of one colour all over, nothing keyed out.
std::string SolidRose(gfx::Pixel color);

// A content folder written by the test. Every file is optional.
class ContentFolder {
 public:
  ContentFolder& Background(const std::string& bytes);
  ContentFolder& Roses(const std::string& normal, const std::string& focus);
  ContentFolder& Subtitle(const std::string& gbk);
  ContentFolder& Messages(const std::string& gbk);
  ContentFolder& Config(const std::string& text);
  // A solid backdrop, marker roses and the given delays.
  static ContentFolder Standard(int subtitleMs = 10, int paintingMs = 300, int flickerMs = 200);
  const std::string& Path() const { return folder_->Path(); }

 private:
  std::unique_ptr<rh::test::TempFolder> folder_ = std::make_unique<rh::test::TempFolder>();
};

// The times a run of the opening sequence reaches its milestones, from the content's delays.
struct Timeline {
  Millis heartStart;  // the template rose is shown, the first copy's pass begins
  Millis heartDone;   // the last copy is placed and the highlight starts
};
Timeline TimelineFor(int subtitleLines, int screenHeight, int subtitleMs, int paintingMs);

// Records what the show does, and the backend's own record as the program ends (the run time
// reports the end while the backend still exists).
class ShowObserver : public rh::test::RecordingObserver {
 public:
  void ProgramExited(Millis at, int code, bool exitRoutinesRan) override;

  rh::backend::HeadlessBackend* backend = nullptr;
  std::vector<rh::backend::BackendRecord> records;
};

// One headless run with everything a test looks at afterwards.
struct ShowRun {
  int result = 0;
  ShowObserver observer;
  std::map<Millis, gfx::Bitmap> shots;

  const std::vector<rh::backend::BackendRecord>& Records() const { return observer.records; }

  std::vector<rh::test::ObservedEvent> Events(rh::test::ObservedEvent::Kind kind) const {
    return observer.Of(kind);
  }
};

struct RunSpec {
  gfx::Size screen{1024, 768};
  Millis until = 120000;
  std::vector<std::pair<Millis, rh::backend::ScriptedInput>> inputs;
  std::vector<Millis> shotsAt;
};

// Runs the show on `content` (an empty path: a folder that does not exist).
ShowRun RunShow(const std::string& contentFolder, const RunSpec& wanted);

// Where the markers of MarkerRose appear in `shot`: the top-left corners of the roses showing a
// picture whose top-left pixel is `mark`.
std::vector<gfx::Point> FindPixels(const gfx::Bitmap& shot, gfx::Pixel mark);

// The top-left corner of heart point k on a screen of this size, as the show places it.
gfx::Point HeartPoint(int k, gfx::Size screen);

}  // namespace roseheart::test
