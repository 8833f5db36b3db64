// What the run time costs on the show's two hot paths: a picture-button write from the worker,
// and one step of the highlight over a full-screen stretched background.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/null_music_player.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/gui/damage_probe.h"
#include "platform/gui/runtime.h"
#include "platform/image/png_writer.h"
#include "tests/support/test_colors.h"

namespace rh::gui {
namespace {

constexpr gfx::Size kScreen{1920, 1080};
using test::kMagenta;

benchmark::State* gState = nullptr;
backend::HeadlessBackend* gBackend = nullptr;
sys::Bytes gNormal, gFocus, gBackground;

// A rose-like picture: a disc of `color` on the magenta key.
std::vector<std::uint8_t> Rose(gfx::Pixel color) {
  auto bitmap = *gfx::Bitmap::Create(100, 100, kMagenta);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if ((x - 50) * (x - 50) + (y - 50) * (y - 50) < 45 * 45) bitmap.Set(x, y, color);
    }
  }
  return image::EncodePng(bitmap);
}

// A gradient smaller than the screen, so that the box has to stretch it.
std::vector<std::uint8_t> Background() {
  auto bitmap = *gfx::Bitmap::Create(1600, 900);
  for (int y = 0; y < 900; ++y) {
    for (int x = 0; x < 1600; ++x) {
      bitmap.Set(x, y, gfx::MakePixel(x * 255 / 1600, y * 255 / 900, 128));
    }
  }
  return image::EncodePng(bitmap);
}

const WindowTemplate& Stage() {
  static const WindowTemplate stage{
      .name = "bench",
      .rect = {0, 0, kScreen.width, kScreen.height},
      .startCentred = false,
      .components =
          {
              {.name = "rose1",
               .kind = ComponentKind::PictureButton,
               .container = "box",
               .rect = {800, 400, 100, 100}},
              {.name = "rose2",
               .kind = ComponentKind::PictureButton,
               .container = "box",
               .rect = {1000, 600, 100, 100}},
              {.name = "box",
               .kind = ComponentKind::PictureBox,
               .rect = {0, 0, kScreen.width, kScreen.height},
               .backColor = 0xC0C0C0},
          },
  };
  return stage;
}

void Run(int (*programMain)()) {
  RunProgram(
      [] {
        auto headless = std::make_unique<backend::HeadlessBackend>(kScreen);
        gBackend = headless.get();
        return Platform{std::move(headless), std::make_unique<audio::NullMusicPlayer>()};
      },
      programMain);
}

// The stage with its background and both roses shown.
WindowRef LoadStage() {
  Initialise();
  gNormal = Rose(gfx::MakePixel(200, 0, 40));
  gFocus = Rose(gfx::MakePixel(255, 220, 0));
  gBackground = Background();
  const WindowRef window = LoadWindow(Stage());
  SetPicture(ComponentOf(window, "box"), gBackground);
  for (const char* name : {"rose1", "rose2"}) {
    const ComponentRef rose = ComponentOf(window, name);
    SetNormalImage(rose, gNormal);
    SetTransparentColor(rose, 0xFF00FF);
    SetVisible(rose, true);
  }
  ProcessPendingEvents();
  return window;
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

void Writer() {
  const ComponentRef rose = ComponentOf(FindWindow("bench"), "rose1");
  const sys::Millis before = gBackend->GetClock().Now();
  bool lit = false;
  for (auto _ : *gState) {
    lit = !lit;
    SetNormalImage(rose, lit ? gFocus : gNormal);
  }
  gState->counters["virtual_ms_passed"] = static_cast<double>(gBackend->GetClock().Now() - before);
  DestroyWindow(FindWindow("bench"));
}

// From the worker's post to the write repainted on the screen. The UI thread's CPU time per
// write is reported as ui_cpu_us.
void BM_CrossThreadWrite(benchmark::State& state) {
  gState = &state;
  Run([] {
    LoadStage();
    const double cpuBefore = ThreadCpuSeconds();
    StartThread(Writer);
    RunMessageLoop();
    const double writes = static_cast<double>(gState->iterations());
    gState->counters["ui_cpu_us"] = (ThreadCpuSeconds() - cpuBefore) * 1e6 / writes;
    return 0;
  });
}
BENCHMARK(BM_CrossThreadWrite)->UseRealTime();

// One highlight step: one rose lit, the other turned back, the damage recomposed.
void BM_HighlightStep(benchmark::State& state) {
  gState = &state;
  Run([] {
    const WindowRef window = LoadStage();
    const ComponentRef first = ComponentOf(window, "rose1");
    const ComponentRef second = ComponentOf(window, "rose2");
    bool lit = false;
    for (auto _ : *gState) {
      lit = !lit;
      SetNormalImage(first, lit ? gFocus : gNormal);
      SetNormalImage(second, lit ? gNormal : gFocus);
      ProcessPendingEvents();
    }
    gState->counters["touched_pixels"] = static_cast<double>(RepaintsOf(window).lastPixels);
    return 0;
  });
}
BENCHMARK(BM_HighlightStep);

// The same window recomposed whole: the background box moved by one pixel and back.
void BM_WholeScreenRecompose(benchmark::State& state) {
  gState = &state;
  Run([] {
    const WindowRef window = LoadStage();
    const ComponentRef box = ComponentOf(window, "box");
    int x = 0;
    for (auto _ : *gState) {
      x = 1 - x;
      Move(box, x, 0);
      ProcessPendingEvents();
    }
    gState->counters["touched_pixels"] = static_cast<double>(RepaintsOf(window).lastPixels);
    return 0;
  });
}
BENCHMARK(BM_WholeScreenRecompose);

}  // namespace
}  // namespace rh::gui
