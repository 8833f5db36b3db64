#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/text_renderer.h"

namespace rh::text {
namespace {

const FontRequest kSubtitleFont{"\xcb\xce\xcc\xe5", 16, true};  // 宋体
constexpr gfx::Size kScreen{1920, 1080};

// Twenty CR LF lines of mixed Chinese and Latin text, some long enough to wrap on the screen.
std::string Subtitle() {
  // 亲爱的朋友，愿你每天都快乐 (13 characters), repeated to make lines of various lengths.
  const std::string phrase =
      "\xc7\xd7\xb0\xae\xb5\xc4\xc5\xf3\xd3\xd1\xa3\xac\xd4\xb8\xc4\xe3\xc3\xbf\xcc\xec\xb6\xbc"
      "\xbf\xec\xc0\xd6";
  std::string text;
  for (int line = 0; line < 20; ++line) {
    for (int i = 0; i <= line % 12; ++i) text += phrase;
    text += " Happy birthday " + std::to_string(line) + "\r\n";
  }
  return text;
}

// A first rendering: the text has not been drawn before, but its glyphs have.
void BM_WrappedSubtitleCold(benchmark::State& state) {
  TextRenderer renderer;
  const std::string text = Subtitle();
  renderer.Render(text, kSubtitleFont, Layout::WrappedCentred, kScreen);
  for (auto _ : state) {
    renderer.ClearCache();
    benchmark::DoNotOptimize(renderer.Render(text, kSubtitleFont, Layout::WrappedCentred, kScreen));
  }
  state.SetBytesProcessed(state.iterations() * kScreen.width * kScreen.height);
}
BENCHMARK(BM_WrappedSubtitleCold)->Unit(benchmark::kMicrosecond);

// Everything from scratch: faces opened, glyphs rendered, text drawn.
void BM_WrappedSubtitleFirstUse(benchmark::State& state) {
  const std::string text = Subtitle();
  for (auto _ : state) {
    TextRenderer renderer;
    benchmark::DoNotOptimize(renderer.Render(text, kSubtitleFont, Layout::WrappedCentred, kScreen));
  }
}
BENCHMARK(BM_WrappedSubtitleFirstUse)->Unit(benchmark::kMillisecond);

// A repaint of the same label: the cached mask is handed out again.
void BM_WrappedSubtitleWarm(benchmark::State& state) {
  TextRenderer renderer;
  const std::string text = Subtitle();
  renderer.Render(text, kSubtitleFont, Layout::WrappedCentred, kScreen);
  for (auto _ : state) {
    benchmark::DoNotOptimize(renderer.Render(text, kSubtitleFont, Layout::WrappedCentred, kScreen));
  }
}
BENCHMARK(BM_WrappedSubtitleWarm);

}  // namespace
}  // namespace rh::text
