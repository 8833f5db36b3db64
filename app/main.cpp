// The show binary: the show on real X11 windows with music. It takes no command line and reads
// its content from the Default folder beside itself.
#include "app/program_main.h"
#include "platform/audio/sdl/sdl_music_player.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gui/runtime.h"

int main() {
  return rh::gui::RunProgram(
      [] {
        return rh::gui::Platform{rh::backend::CreateSdlBackend(),
                                 std::make_unique<rh::audio::SdlMusicPlayer>()};
      },
      roseheart::ProgramMain);
}
