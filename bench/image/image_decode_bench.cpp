#include <benchmark/benchmark.h>

#include "bench/image/bench_pictures.h"
#include "platform/image/picture.h"

namespace rh::image {
namespace {

void DecodeJpeg(benchmark::State& state, const fixtures::Bytes& jpeg, DecodeOptions options) {
  for (auto _ : state) {
    sys::Result<Picture> picture = Decode(jpeg, options);
    if (!picture) state.SkipWithError(picture.Failure().message.c_str());
    benchmark::DoNotOptimize(picture);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jpeg.size()));
}

void Jpeg1080(benchmark::State& state) {
  static const fixtures::Bytes jpeg = bench::BackgroundJpeg();
  DecodeJpeg(state, jpeg, {});
}

// The screen of a small laptop: half of 1920x1080 is narrower than 1366, so no DCT scaling;
// the rows are area-averaged to the screen as they are decoded.
void Jpeg1080ForA1366Screen(benchmark::State& state) {
  static const fixtures::Bytes jpeg = bench::BackgroundJpeg();
  DecodeJpeg(state, jpeg, {DecodeOptions::Fit::ScaledTo, {1366, 768}});
}

// A camera picture for a 1080p screen: decoded at half size, then area-averaged to the screen.
void Jpeg4000x3000ForA1080Screen(benchmark::State& state) {
  static const fixtures::Bytes jpeg =
      fixtures::EncodeJpeg(fixtures::PhotoLike(4000, 3000), 90, fixtures::Subsampling::k420);
  DecodeJpeg(state, jpeg, {DecodeOptions::Fit::ScaledTo, {1920, 1080}});
}

BENCHMARK(Jpeg1080)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg1080ForA1366Screen)->Unit(benchmark::kMillisecond);
BENCHMARK(Jpeg4000x3000ForA1080Screen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rh::image
