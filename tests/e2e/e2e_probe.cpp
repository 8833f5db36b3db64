// A small program on the SDL backend for the end-to-end checks: a full-screen main window, a
// colour-keyed always-on-top window over all of it with one opaque block, and a popup-menu
// window. It prints "ready" once everything is on the screen, one line per press and key, and
// ends with the given exit code on Esc.
//
//   e2e_probe [--exit-code N] [--move N [--every MS]]
//
// --move moves the keyed window up one pixel at a time, N times (every MS milliseconds, or as
// fast as it goes), and prints how long the moves took before it is ready again.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gfx/painter.h"
#include "tests/support/present_frame.h"
#include "tests/support/test_colors.h"

namespace {

using rh::backend::Backend;
using rh::backend::InputEvent;
using rh::backend::InputKind;
using rh::backend::NativeId;
using rh::gfx::Bitmap;
using rh::gfx::Rect;

constexpr rh::gfx::Pixel kMainColor = 0xFF2040C0, kKey = rh::test::kMagenta,
                         kBlockColor = 0xFFFF0000, kPopupColor = 0xFF00C000;
constexpr Rect kBlock{100, 100, 200, 100};  // opaque part of the keyed window
constexpr Rect kPopup{600, 40, 120, 80};

struct ProbeWindow {
  const char* name;
  NativeId id = 0;
  Bitmap frame;
};

struct Options {
  int exitCode = 3;
  int moves = 0;
  int everyMs = 0;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    int value = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--exit-code") == 0) options.exitCode = value;
    if (std::strcmp(argv[i], "--move") == 0) options.moves = value;
    if (std::strcmp(argv[i], "--every") == 0) options.everyMs = value;
  }
  return options;
}

Bitmap Filled(rh::gfx::Size size, rh::gfx::Pixel color) {
  return *Bitmap::Create(size.width, size.height, color);
}

void Open(Backend& backend, ProbeWindow& window, const rh::backend::WindowSpec& wanted,
          std::optional<rh::gfx::Pixel> key) {
  window.id = backend.CreateWindow(wanted);
  if (window.id == 0) {
    std::fprintf(stderr, "cannot create the window %s\n", window.name);
    std::exit(2);
  }
  backend.SetColorKey(window.id, key);
  Rect whole = window.frame.Bounds();
  rh::test::PresentFrame(backend, window.id, window.frame, {&whole, 1});
  backend.ShowWindow(window.id, true);
}

bool Handle(Backend& backend, const InputEvent& event, std::vector<ProbeWindow>& all,
            const Options& options) {
  auto window = std::find_if(all.begin(), all.end(),
                             [&](const ProbeWindow& w) { return w.id == event.window; });
  if (window == all.end()) return false;
  switch (event.kind) {
    case InputKind::Expose: {
      Rect whole = window->frame.Bounds();
      rh::test::PresentFrame(backend, window->id, window->frame, {&whole, 1});
      break;
    }
    case InputKind::ButtonDown:
      std::printf("down %s %d %d %d %d button %d clicks %d\n", window->name, event.position.x,
                  event.position.y, event.screenPosition.x, event.screenPosition.y,
                  static_cast<int>(event.button), event.clicks);
      break;
    case InputKind::KeyDown:
      std::printf("key %s %d\n", window->name, static_cast<int>(event.key));
      if (event.key == rh::backend::Key::Escape) {
        std::fflush(stdout);
        std::_Exit(options.exitCode);
      }
      break;
    default:
      break;
  }
  std::fflush(stdout);
  return true;
}

// Handles input until nothing has come for a while, so that what was shown has been painted.
void Settle(Backend& backend, std::unique_lock<std::mutex>& lock, std::vector<ProbeWindow>& all,
            const Options& options) {
  while (auto event = backend.WaitInput(lock, backend.GetClock().Now() + 300)) {
    Handle(backend, *event, all, options);
  }
}

void MoveKeyedWindow(Backend& backend, std::unique_lock<std::mutex>& lock,
                     std::vector<ProbeWindow>& all, const Options& options, Rect rect) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  double worstMs = 0;
  rh::sys::Millis next = backend.GetClock().Now();
  for (int i = 1; i <= options.moves; ++i) {
    auto before = Clock::now();
    backend.MoveWindow(all[1].id, rect.Translated(0, -i));
    worstMs =
        std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    next += options.everyMs;
    while (auto event = backend.WaitInput(lock, next)) Handle(backend, *event, all, options);
  }
  double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("moved %d in %.1f ms, slowest move %.2f ms\n", options.moves, totalMs, worstMs);
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  std::unique_ptr<Backend> backend = rh::backend::CreateSdlBackend();
  if (!backend) {
    std::fprintf(stderr, "no display: set DISPLAY or start an X server\n");
    return 1;
  }
  rh::gfx::Size screen = backend->ScreenSize();
  Rect full{0, 0, screen.width, screen.height};

  std::vector<ProbeWindow> all{{"main", 0, Filled(screen, kMainColor)},
                               {"keyed", 0, Filled(screen, kKey)},
                               {"popup", 0, Filled(kPopup.GetSize(), kPopupColor)}};
  rh::gfx::Painter(all[1].frame).FillRect(kBlock, kBlockColor);

  Open(*backend, all[0], {.rect = full, .titleUtf8 = "main"}, std::nullopt);
  Open(*backend, all[1], {.rect = full, .alwaysOnTop = true, .titleUtf8 = "keyed"}, kKey);
  Open(*backend, all[2],
       {.rect = kPopup, .role = rh::backend::WindowRole::PopupMenu, .titleUtf8 = "popup"},
       std::nullopt);

  std::unique_lock lock(backend->GetClock().Mutex());
  Settle(*backend, lock, all, options);
  if (options.moves > 0) {
    MoveKeyedWindow(*backend, lock, all, options, full);
    Settle(*backend, lock, all, options);
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    if (auto event = backend->WaitInput(lock, rh::sys::kForever)) {
      Handle(*backend, *event, all, options);
    }
  }
}
