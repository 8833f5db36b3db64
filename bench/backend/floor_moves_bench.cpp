// The floor of the climb: the 500 one-pixel moves of keyed_moves_bench.cpp, made by a minimal
// Xlib client with a window of the very same shape rectangles over a plain full-screen window.
// Run with the climb of our backend, the ratio of the two is what our backend adds to the server's
// cost of a move. It also gives how many rectangles the server's region of that shape holds.
// Needs a display.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/backend/keyed_frames.h"
#include "platform/gfx/shape.h"

// Last: Xlib's macros would clash with the names of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace rh::bench {
namespace {

void FloorShapedWindowMoves500(benchmark::State& state, KeyedFrame draw) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no display");
    return;
  }
  const int screenNumber = DefaultScreen(display);
  const rh::gfx::Size screen{DisplayWidth(display, screenNumber),
                             DisplayHeight(display, screenNumber)};
  const Window root = RootWindow(display, screenNumber);
  const Window stage =
      XCreateSimpleWindow(display, root, 0, 0, static_cast<unsigned>(screen.width),
                          static_cast<unsigned>(screen.height), 0, 0, kBackground & 0xFFFFFFu);
  // The server keeps the stage's pixels, as our backend has it do for the show's main window:
  // without that, each move has the server paint the slivers it uncovers, some 3,000 rectangles
  // of the sample's subtitle, at ten times the cost of the move.
  XSetWindowAttributes attributes{};
  attributes.backing_store = WhenMapped;
  XChangeWindowAttributes(display, stage, CWBackingStore, &attributes);
  XMapWindow(display, stage);
  const rh::gfx::Rect start{0, screen.height / 2, screen.width, screen.height};
  const Window window =
      XCreateSimpleWindow(display, root, start.x, start.y, static_cast<unsigned>(start.width),
                          static_cast<unsigned>(start.height), 0, 0, kText & 0xFFFFFFu);
  const rh::gfx::Bitmap frame = draw(screen);
  std::vector<XRectangle> shape;
  for (const rh::gfx::Rect& r : rh::gfx::OpaqueRects(frame, kKey, frame.Bounds())) {
    shape.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                     static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)});
  }
  for (int kind : {ShapeBounding, ShapeInput}) {
    XShapeCombineRectangles(display, window, kind, 0, 0, shape.data(),
                            static_cast<int>(shape.size()), ShapeSet, Unsorted);
  }
  XMapWindow(display, window);
  XSync(display, False);
  int count = 0, ordering = 0;
  if (XRectangle* held = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering)) {
    XFree(held);
  }
  for (auto _ : state) {
    for (int i = 1; i <= kMoves; ++i) {
      XMoveWindow(display, window, start.x, start.y - i);
      XFlush(display);
    }
    XSync(display, False);
    state.PauseTiming();
    XMoveWindow(display, window, start.x, start.y);
    XSync(display, False);
    state.ResumeTiming();
  }
  state.counters["per_move"] = benchmark::Counter(
      kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // What the shape costs the server: the rectangles sent, and those of the region it keeps.
  state.counters["rects_sent"] = static_cast<double>(shape.size());
  state.counters["rects_held"] = count;
  XCloseDisplay(display);
}

BENCHMARK_CAPTURE(FloorShapedWindowMoves500, sample_subtitle, SampleSubtitle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace rh::bench
