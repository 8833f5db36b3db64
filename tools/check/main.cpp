// roseheart-check [OPTION]... [FOLDER]
//
// Reads a content folder the way the show does and reports what the show will make of it.
// Without a folder it checks the folder Default that the show would find beside itself.
// Exit status: 0 nothing to warn about, 1 warnings, 2 the folder cannot be read or the command
// line is wrong.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/content_location.h"
#include "platform/sys/command_line.h"
#include "tools/check/content_check.h"
#include "tools/check/report_json.h"
#include "tools/check/report_text.h"

namespace {

// The name used in error messages, in the version line and when looking for the content folder.
constexpr char kProgram[] = "roseheart-check";

constexpr char kUsage[] =
    "Usage: roseheart-check [OPTION]... [FOLDER]\n"
    "Reports what the show makes of the content folder FOLDER: the files it finds, the\n"
    "settings as it reads them, the subtitle lines, every message with its title, the\n"
    "pictures, and warnings about what the show will not show as meant.\n"
    "\n"
    "Without FOLDER it checks the folder Default that the show finds beside the program,\n"
    "by the same rule (see roseheart --help).\n"
    "\n"
    "      --json           the report as JSON\n"
    "      --content=DIR    the content folder, the same as FOLDER\n"
    "  -h, --help           print this help and exit\n"
    "      --version        print the version and exit\n"
    "\n"
    "Exit status: 0 nothing to warn about, 1 warnings, 2 the folder does not exist or\n"
    "cannot be read, or the command line is wrong.\n";

// The values match positions in kOptions: 0 is "json", 1 "content", 2 "help" and 3 "version". The
// switch below compares parsed options against them.
enum Option { kJson, kContent, kHelp, kVersion };
// Each entry gives the long name, whether it takes a value and the short letter, with 0 meaning
// none. Only --content takes a value, the DIR of the help text, and only --help has a short form,
// -h.
constexpr rh::sys::ProgramOption kOptions[] = {
    {"json", false, 0}, {"content", true, 0}, {"help", false, 'h'}, {"version", false, 0}};

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is left out here; it is passed on to FindContent instead.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<rh::sys::CommandLine> line = rh::sys::ParseCommandLine(arguments, kOptions);
  if (!line) return rh::sys::UsageError(kProgram, line.Failure().message + " (see --help)");
  bool json = false;
  // Operands and --content values collect in one list, so giving both "a" and "--content=b" counts
  // as two folders and is refused below.
  std::vector<std::string> folders = line.Value().operands;
  for (const auto& [option, value] : line.Value().options) {
    switch (option) {
      case kJson:
        json = true;
        break;
      case kContent:
        folders.push_back(value);
        break;
      // Help and version return as soon as the loop reaches them, so they win over any folder or
      // --json given.
      case kHelp:
        return rh::sys::PrintHelp(kUsage);
      case kVersion:
        return rh::sys::PrintVersion(kProgram);
    }
  }
  if (folders.size() > 1) return rh::sys::UsageError(kProgram, "one folder at most (see --help)");
  std::optional<std::string> folder;
  if (!folders.empty()) folder = folders[0];
  // With no folder given, `folder` stays empty and FindContent looks beside the program using
  // argv[0].
  const roseheart::ContentLocation content = roseheart::FindContent(kProgram, argv[0], folder);
  // A missing folder exits with the usage status, the 2 of the help text; nothing is printed here.
  if (!content.exists) return rh::sys::kUsageError;
  rh::sys::Result<roseheart::check::Report> report =
      roseheart::check::CheckContentFolder(content.folder);
  if (!report) {
    std::fprintf(stderr, "%s: %s\n", kProgram, report.Failure().message.c_str());
    return rh::sys::kUsageError;
  }
  // --json picks the JSON form; otherwise the plain-text form is printed.
  const std::string output = json ? roseheart::check::ReportAsJson(report.Value())
                                   : roseheart::check::ReportAsText(report.Value());
  std::fputs(output.c_str(), stdout);
  // Exit status 1 means at least one warning, even if the report itself was produced.
  return report.Value().warnings.empty() ? 0 : 1;
}
