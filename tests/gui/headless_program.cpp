/*
 * Runs a test body as a program's main routine on a fresh headless backend, and turns bitmaps into
 * PNG bytes and screen captures into pixels for tests. RunProgram takes a platform factory and a
 * plain routine, so two file-level pointers carry the body and the backend the factory builds over
 * to Trampoline. Trampoline initialises the GUI and calls the body. Both pointers and the observer
 * are reset after each run.
 */
#include "tests/gui/headless_program.h"

#include <memory>

#include "platform/audio/null_music_player.h"
#include "platform/image/png_writer.h"

namespace rh::test {
namespace {

// RunProgram takes a plain routine; these carry the test's body and backend over to it.
const std::function<int(backend::HeadlessBackend&)>* gBody = nullptr;
backend::HeadlessBackend* gBackend = nullptr;

// RunProgram runs this as the main routine; it reads gBackend, which only the platform factory
// sets, so it relies on that factory being called first.
int Trampoline() {
  gui::Initialise();
  return (*gBody)(*gBackend);
}

}  // namespace

int RunHeadless(const std::function<int(backend::HeadlessBackend&)>& body,
                test::RecordingObserver* observer, HeadlessOptions options) {
  gBody = &body;
  gui::SetObserver(observer);
  const int code = gui::RunProgram(
      [options] {
        auto headless = std::make_unique<backend::HeadlessBackend>(options.screen);
        headless->SetTimeLimit(options.timeLimit);
        gBackend = headless.get();
        // The Platform owns the backend; gBackend only points at it.
        return gui::Platform{std::move(headless), std::make_unique<audio::NullMusicPlayer>()};
      },
      Trampoline);
  // Reset after every run so a later RunHeadless or plain RunProgram starts without this run's
  // observer or pointers.
  gui::SetObserver(nullptr);
  gBody = nullptr;
  gBackend = nullptr;
  return code;
}

std::vector<std::uint8_t> SolidPng(int width, int height, gfx::Pixel color) {
  return PngOf(*gfx::Bitmap::Create(width, height, color));
}

std::vector<std::uint8_t> PngOf(const gfx::Bitmap& bitmap) {
  return image::EncodePng(bitmap);
}

gfx::Pixel ScreenPixel(backend::HeadlessBackend& backend, gfx::Point at) {
  return backend.Capture().At(at.x, at.y);
}

}  // namespace rh::test
