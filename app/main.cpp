// The show binary: the show on real X11 windows with music, with its content folder given on
// the command line or found beside the program.
#include <optional>
#include <string>
#include <vector>

#include "app/program_main.h"
#include "content/content_location.h"
#include "platform/audio/mp3/mp3_music_player.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/gui/runtime.h"
#include "platform/sys/command_line.h"

namespace {

// The name used in usage errors, in the version line and by FindContent.
constexpr char kProgram[] = "roseheart";

// Printed by PrintHelp for -h or --help.
constexpr char kUsage[] =
    "Usage: roseheart [OPTION]... [FOLDER]\n"
    "Plays the greeting show full-screen with the content folder FOLDER: the background,\n"
    "the two rose pictures, the music, the subtitle, the messages and the settings.\n"
    "\n"
    "Without FOLDER the show plays the folder Default beside the program: first in the\n"
    "folder of the path it was started by (a link to the program counts), then in the folder\n"
    "of the program file itself. Letter case does not matter. A folder that does not exist\n"
    "is named on stderr, and the show plays with its defaults.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "During the show: a click on a rose shows its message; a double-click on the background\n"
    "pauses or resumes the highlight; a right-click opens a menu whose one item ends the\n"
    "show; Esc ends it once the heart is complete.\n";

// Indices into kOptions, compared with the index each found option carries, so the two must stay
// in the same order.
enum Option { kHelp, kVersion };
// 'h' gives the short form -h; 0 leaves --version with no short form.
constexpr rh::sys::ProgramOption kOptions[] = {{"help", false, 'h'}, {"version", false, 0}};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<rh::sys::CommandLine> line = rh::sys::ParseCommandLine(arguments, kOptions);
  // A parse failure ends the run as a usage error, with a pointer to --help.
  if (!line) return rh::sys::UsageError(kProgram, line.Failure().message + " (see --help)");
  // Options are checked in the order they were found, before the operands, so the first --help or
  // --version wins even with extra folders given.
  for (const auto& found : line.Value().options) {
    const std::size_t option = found.first;
    if (option == kHelp) return rh::sys::PrintHelp(kUsage);
    if (option == kVersion) return rh::sys::PrintVersion(kProgram);
  }
  const std::vector<std::string>& operands = line.Value().operands;
  if (operands.size() > 1) {
    return rh::sys::UsageError(kProgram, "one folder at most (see --help)");
  }
  std::optional<std::string> folder;
  if (!operands.empty()) folder = operands[0];
  // argv[0] lets FindContent search beside the started path when no folder is given.
  const roseheart::ContentLocation content = roseheart::FindContent(kProgram, argv[0], folder);
  // Set before the run starts, so the show's content paths resolve to this folder.
  roseheart::ShowContentFrom(content.folder);
  // RunProgram builds the platform from the factory: the SDL backend and the MP3 player. It then
  // runs ProgramMain, and its result becomes the exit code.
  return rh::gui::RunProgram(
      [] {
        return rh::gui::Platform{rh::backend::CreateSdlBackend(),
                                 std::make_unique<rh::audio::Mp3MusicPlayer>()};
      },
      roseheart::ProgramMain);
}
