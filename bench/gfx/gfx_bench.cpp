/*
 * Times the pixel passes the show leans on: scaling a picture to a new size, drawing a keyed rose
 * tile, copying an opaque full-screen bitmap and filling the screen with one colour. Each input is
 * built before its timed loop, and DoNotOptimize keeps each result from being discarded.
 */
#include <benchmark/benchmark.h>

#include "platform/gfx/painter.h"
#include "platform/gfx/scale.h"

namespace rh::gfx {
namespace {

// White, the colour of RoseTile's corners, which the keyed draw skips.
const Pixel kKey = MakePixel(255, 255, 255);

// A deterministic picture with detail at every scale, so that no pass gets an easy input.
Bitmap Pattern(int width, int height) {
  Bitmap bitmap = *Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each channel wraps at 256 through the uint8 cast, e.g. x=40, y=0 gives red 280, stored as
      // 24.
      bitmap.Set(x, y,
                 MakePixel(static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(x ^ y),
                           static_cast<std::uint8_t>((x * y) >> 4)));
    }
  }
  return bitmap;
}

// A rose tile: a filled disc on the key colour, as the roses are drawn.
Bitmap RoseTile() {
  Bitmap tile = *Bitmap::Create(100, 100, kKey);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // A disc of radius 45 centred at (50,50). Blue runs 60+x, which stays below 256 because x is
      // under 100.
      if ((x - 50) * (x - 50) + (y - 50) * (y - 50) < 45 * 45) {
        tile.Set(x, y, MakePixel(220, 20, static_cast<std::uint8_t>(60 + x)));
      }
    }
  }
  return tile;
}

void BenchScaleTo(benchmark::State& state) {
  Bitmap source = Pattern(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Size size{static_cast<int>(state.range(2)), static_cast<int>(state.range(3))};
  for (auto _ : state) benchmark::DoNotOptimize(ScaleTo(source, size));
}
// Arguments are source width and height, then target width and height: the same size, shrinking,
// and enlarging.
BENCHMARK(BenchScaleTo)
    ->Args({1920, 1080, 1920, 1080})
    ->Args({1920, 1080, 1366, 768})
    ->Args({4000, 3000, 1920, 1080})
    ->Args({2000, 1500, 1920, 1080})
    ->Args({1366, 768, 1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BenchDrawKeyedRoseTile(benchmark::State& state) {
  Bitmap screen = Pattern(1920, 1080);
  Bitmap tile = RoseTile();
  Painter painter(screen);
  for (auto _ : state) {
    // The tile is drawn at the same spot each iteration, over what the last one left.
    painter.DrawBitmap({900, 500}, tile, kKey);
    benchmark::DoNotOptimize(screen.Data());
  }
}
BENCHMARK(BenchDrawKeyedRoseTile)->Unit(benchmark::kMicrosecond);

void BenchDrawOpaqueScreen(benchmark::State& state) {
  Bitmap screen = *Bitmap::Create(1920, 1080);
  Bitmap background = Pattern(1920, 1080);
  Painter painter(screen);
  for (auto _ : state) {
    // Without a key, every pixel of the background is copied onto the screen.
    painter.DrawBitmap({0, 0}, background);
    benchmark::DoNotOptimize(screen.Data());
  }
}
BENCHMARK(BenchDrawOpaqueScreen)->Unit(benchmark::kMicrosecond);

void BenchFillScreen(benchmark::State& state) {
  Bitmap screen = *Bitmap::Create(1920, 1080);
  Painter painter(screen);
  for (auto _ : state) {
    painter.FillRect(screen.Bounds(), MakePixel(10, 20, 30));
    benchmark::DoNotOptimize(screen.Data());
  }
}
BENCHMARK(BenchFillScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rh::gfx
