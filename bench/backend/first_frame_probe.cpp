// Shows Default/1111.jpg beside the program stretched over the whole screen, then loops
// Default/Music_BG.mp3, and waits until Esc: the first frame and the steady state of the show
// without the show, to measure the backend, the decoder and the music player against other
// programs.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio/mp3/mp3_music_player.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/image/picture.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"
#include "tests/support/present_frame.h"

namespace {

// The picture at `path` at exactly `size`; black when it cannot be read.
rh::gfx::Bitmap Background(const std::string& path, rh::gfx::Size size) {
  rh::sys::Bytes bytes = rh::sys::ReadFile(path);
  auto picture = rh::image::Decode(bytes, {rh::image::DecodeOptions::Fit::ScaledTo, size});
  if (picture && picture.Value().Width() > 0) return std::move(picture.Value().frames[0].bitmap);
  return *rh::gfx::Bitmap::Create(size.width, size.height);
}

}  // namespace

int main() {
  std::unique_ptr<rh::backend::Backend> backend = rh::backend::CreateSdlBackend();
  if (!backend) {
    std::fputs("no display: set DISPLAY or start an X server\n", stderr);
    return 1;
  }
  const std::string content = rh::sys::RunDirectory() + "/Default/";
  rh::gfx::Size screen = backend->ScreenSize();
  rh::gfx::Bitmap frame = Background(content + "1111.jpg", screen);
  rh::backend::NativeId window =
      backend->CreateWindow({.rect = frame.Bounds(), .titleUtf8 = "first frame"});
  rh::gfx::Rect whole = frame.Bounds();
  rh::test::PresentFrame(*backend, window, frame, {&whole, 1});
  backend->ShowWindow(window, true);

  rh::audio::Mp3MusicPlayer music;
  music.Play(content + "Music_BG.mp3", -1);

  std::unique_lock lock(backend->GetClock().Mutex());
  for (;;) {
    auto event = backend->WaitInput(lock, rh::sys::kForever);
    if (!event) continue;
    if (event->kind == rh::backend::InputKind::Expose)
      rh::test::PresentFrame(*backend, window, frame, {&whole, 1});
    if (event->kind == rh::backend::InputKind::KeyDown && event->key == rh::backend::Key::Escape) {
      return 0;
    }
  }
}
