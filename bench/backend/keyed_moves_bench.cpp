// 500 one-pixel moves of a full-screen colour-keyed window on the SDL backend, as the subtitle
// climbs over the show's full-screen main window, and each move is only a move (no repaint, no new
// shape). A pointer query after the last move waits until the X server has done them all. The
// keyed window holds either rows of text-like strokes or the sample's own subtitle, as the show
// draws it; floor_moves_bench.cpp makes the same moves with a minimal client. Needs a display
// (bench/show/measure.sh starts one).
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <optional>

#include "bench/backend/keyed_frames.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "tests/support/present_frame.h"

namespace rh::bench {
namespace {

using rh::backend::NativeId;

void KeyedFullScreenWindowMoves500(benchmark::State& state, KeyedFrame draw) {
  std::unique_ptr<rh::backend::SdlBackend> backend = rh::backend::SdlBackend::Create();
  if (!backend) {
    state.SkipWithError("no display");
    return;
  }
  const rh::gfx::Size screen = backend->ScreenSize();
  const rh::gfx::Rect full{0, 0, screen.width, screen.height};
  const NativeId main = backend->CreateWindow({.rect = full, .titleUtf8 = "stage"});
  const rh::gfx::Bitmap stage = *rh::gfx::Bitmap::Create(screen.width, screen.height, kBackground);
  backend->ShowWindow(main, true);
  rh::test::PresentFrame(*backend, main, stage, {&full, 1});
  const rh::gfx::Rect start = full.Translated(0, screen.height / 2);
  const NativeId window =
      backend->CreateWindow({.rect = start, .alwaysOnTop = true, .titleUtf8 = "climbing"});
  backend->SetColorKey(window, kKey);
  const rh::gfx::Bitmap frame = draw(screen);
  backend->ShowWindow(window, true);
  rh::test::PresentFrame(*backend, window, frame, {&full, 1});
  // As in the show, the windows' events are taken once they are out (the backend then has the
  // server keep their pixels), and their exposures answered.
  rh::sys::Clock& clock = backend->GetClock();
  {
    std::unique_lock lock(clock.Mutex());
    const rh::sys::Millis until = clock.Now() + 200;
    while (clock.Now() < until) {
      std::optional<rh::backend::InputEvent> event = backend->WaitInput(lock, until);
      if (event && event->kind == rh::backend::InputKind::Expose) {
        rh::test::PresentFrame(*backend, event->window, event->window == main ? stage : frame,
                               {&event->area, 1});
      }
    }
  }
  for (auto _ : state) {
    for (int i = 1; i <= kMoves; ++i) backend->MoveWindow(window, start.Translated(0, -i));
    // Timed until the server has carried the moves out, as the floor's XSync does.
    backend->Sync();
    state.PauseTiming();
    backend->MoveWindow(window, start);
    backend->Sync();
    state.ResumeTiming();
  }
  state.counters["per_move"] = benchmark::Counter(
      kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// One climb an iteration, the same number in every repetition.
BENCHMARK_CAPTURE(KeyedFullScreenWindowMoves500, strokes, SubtitleLike)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(KeyedFullScreenWindowMoves500, sample_subtitle, SampleSubtitle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace rh::bench
