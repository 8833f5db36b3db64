// roseheart-check [--json] [--screen WxH] [--content DIR | DIR]
//
// Reads a content folder the way the show does and reports what the show will make of it.
// Without a folder it checks the folder Default beside this program, as the show would.
// Exit status: 0 nothing to warn about, 1 warnings, 2 the folder cannot be read or the command
// line is wrong.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "tools/check/content_check.h"
#include "tools/check/report_json.h"
#include "tools/check/report_text.h"
#include "tools/common/screen_size.h"

namespace {

constexpr char kUsage[] =
    "usage: roseheart-check [--json] [--screen WxH] [--content DIR | DIR]\n"
    "Reports what the show makes of a content folder (default: Default beside the program),\n"
    "on a screen of WxH pixels (default 1920x1080): warnings, each with a way to fix it, and\n"
    "when the subtitle's climb ends, each rose appears and the heart is complete.\n"
    "Exit status: 0 clean, 1 warnings, 2 folder unreadable or usage wrong.\n";

struct Options {
  bool json = false;
  roseheart::check::CheckOptions check;
  std::optional<std::string> folder;
};

// Nothing when the command line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    std::optional<std::string> folder;
    if (argument == "--json") {
      options.json = true;
    } else if (argument == "--screen" && i + 1 < argc) {
      std::optional<rh::gfx::Size> screen = roseheart::tools::ParseScreenSize(argv[++i]);
      if (!screen) return std::nullopt;
      options.check.screen = *screen;
    } else if (argument == "--content" && i + 1 < argc) {
      folder = argv[++i];
    } else if (argument.rfind("--content=", 0) == 0) {
      folder = argument.substr(std::strlen("--content="));
    } else if (!argument.empty() && argument[0] != '-') {
      folder = argument;
    } else {
      return std::nullopt;
    }
    if (folder) {
      if (options.folder) return std::nullopt;
      options.folder = folder;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string folder =
      options->folder.value_or(roseheart::ContentPath(roseheart::kContentFolder));
  rh::sys::Result<roseheart::check::Report> report =
      roseheart::check::CheckContentFolder(folder, options->check);
  if (!report) {
    std::fprintf(stderr, "roseheart-check: %s\n", report.Failure().message.c_str());
    return 2;
  }
  const std::string output = options->json ? roseheart::check::ReportAsJson(report.Value())
                                           : roseheart::check::ReportAsText(report.Value());
  std::fputs(output.c_str(), stdout);
  return report.Value().warnings.empty() ? 0 : 1;
}
