// roseheart-import [OPTION]... SOURCE DESTINATION
//
// Makes a content folder from files written in any editor. Exit status: 0 done, 1 nothing
// written because a file cannot be imported, 2 the command line is wrong.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/command_line.h"
#include "tools/import/import_folder.h"

namespace {

constexpr char kProgram[] = "roseheart-import";

// The placeholder escape is the same one used in the import report, so the help shows the same
// character.
constexpr char kUsage[] =
    "Usage: roseheart-import [OPTION]... SOURCE DESTINATION\n"
    "Makes the content folder DESTINATION from the files in the folder SOURCE, which carry the\n"
    "content folder's names (Subtitle.txt, MsgBox.txt, Config.ini, 1111.jpg, MGH_Default.bmp,\n"
    "MGH_Focus.bmp, Music_BG.mp3; any letter case).\n"
    "\n"
    "Texts may be UTF-8 (with or without a BOM), UTF-16 with a BOM, or GBK, with any line ends;\n"
    "they are written as GBK with CR LF. Pictures are copied, except that a photo with an EXIF\n"
    "rotation is turned upright, and a rose that is not 100 x 100 or has transparent pixels is\n"
    "fitted to 100 x 100 on the colour key magenta. The music is copied.\n"
    "\n"
    "Nothing is written when a file cannot be imported. DESTINATION is made whole beside its\n"
    "place and then put there; one that exists and is not empty is refused without --force.\n"
    "\n"
    "      --replace        write \xe2\x96\xa1 where GBK has no character, instead of stopping\n"
    "      --force          replace a DESTINATION that is not empty\n"
    "  -h, --help           print this help and exit\n"
    "      --version        print the version and exit\n"
    "\n"
    "Exit status: 0 imported, 1 a file cannot be imported (nothing written), 2 the command line\n"
    "is wrong.\n";

// In the same order as kOptions: kReplace is entry 0, kForce 1, kHelp 2 and kVersion 3.
enum Option { kReplace, kForce, kHelp, kVersion };
constexpr rh::sys::ProgramOption kOptions[] = {
    {"replace", false, 0}, {"force", false, 0}, {"help", false, 'h'}, {"version", false, 0}};

}  // namespace

int main(int argc, char** argv) {
  // argv[0], the program name, is left out of the arguments.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<rh::sys::CommandLine> line = rh::sys::ParseCommandLine(arguments, kOptions);
  // Its result is the exit status, which the help text gives as 2 for a wrong command line.
  if (!line) return rh::sys::UsageError(kProgram, line.Failure().message + " (see --help)");
  roseheart::import::ImportOptions import;
  // Options are handled in the order given. --help or --version returns at once, before the
  // folders are counted, so they need no SOURCE or DESTINATION.
  for (const auto& [option, value] : line.Value().options) {
    switch (option) {
      case kReplace:
        import.replace = true;
        break;
      case kForce:
        import.force = true;
        break;
      case kHelp:
        return rh::sys::PrintHelp(kUsage);
      case kVersion:
        return rh::sys::PrintVersion(kProgram);
    }
  }
  const std::vector<std::string>& folders = line.Value().operands;
  // Exactly two operands: the source first, the destination second.
  if (folders.size() != 2) {
    return rh::sys::UsageError(kProgram, "give the SOURCE and the DESTINATION folder (see --help)");
  }
  rh::sys::Result<std::vector<std::string>> report =
      roseheart::import::ImportFolder(folders[0], folders[1], import);
  if (!report) {
    std::fprintf(stderr, "%s: %s\n", kProgram, report.Failure().message.c_str());
    // Status 1: a file could not be imported, and ImportFolder has left the destination as it was.
    return 1;
  }
  // One line per known file, in kItems order, including those not found in the source folder.
  for (const std::string& done : report.Value()) std::printf("%s\n", done.c_str());
  std::printf("Imported into %s\n", folders[1].c_str());
  return 0;
}
