// roseheart-import [OPTION]... SOURCE DESTINATION
//
// Makes a content folder from files written in any editor. Exit status: 0 done, 1 nothing
// written because a file cannot be imported, 2 the command line is wrong.

#include <getopt.h>

#include <cstdio>

#include "tools/import/import_folder.h"

namespace {

constexpr char kProgram[] = "roseheart-import";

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
    "      --replace        write \xe2\x96\xa1 for a character that GBK cannot hold, instead of "
    "stopping\n"
    "      --force          replace a DESTINATION that is not empty\n"
    "  -h, --help           print this help and exit\n"
    "\n"
    "Exit status: 0 imported, 1 a file cannot be imported (nothing written), 2 the command line\n"
    "is wrong.\n";

int UsageError(const char* message) {
  std::fprintf(stderr, "%s: %s (see --help)\n", kProgram, message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  enum { kReplace = 1000, kForce };
  const option options[] = {{"replace", no_argument, nullptr, kReplace},
                            {"force", no_argument, nullptr, kForce},
                            {"help", no_argument, nullptr, 'h'},
                            {nullptr, 0, nullptr, 0}};
  roseheart::import::ImportOptions import;
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, "h", options, nullptr)) != -1;) {
    switch (c) {
      case kReplace:
        import.replace = true;
        break;
      case kForce:
        import.force = true;
        break;
      case 'h':
        std::fputs(kUsage, stdout);
        return 0;
      default:
        return UsageError("unknown option or option with a value it does not take");
    }
  }
  if (argc - optind != 2) return UsageError("give the SOURCE and the DESTINATION folder");
  rh::sys::Result<std::vector<std::string>> report =
      roseheart::import::ImportFolder(argv[optind], argv[optind + 1], import);
  if (!report) {
    std::fprintf(stderr, "%s: %s\n", kProgram, report.Failure().message.c_str());
    return 1;
  }
  for (const std::string& line : report.Value()) std::printf("%s\n", line.c_str());
  std::printf("Imported into %s\n", argv[optind + 1]);
  return 0;
}
