// roseheart-export [options] [FOLDER] -o FILE: the whole show as a video file with its music,
// played on a virtual screen with a virtual clock. --help lists the options.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "content/content_location.h"
#include "platform/sys/command_line.h"
#include "tools/export/export_run.h"
#include "tools/export/progress_line.h"

namespace {

namespace exporter = roseheart::exporter;
namespace tools = roseheart::tools;

constexpr char kProgram[] = "roseheart-export";
constexpr int kNotWritten = 1;

std::atomic<bool> gInterrupted{false};

void Interrupt(int /*signal*/) {
  gInterrupted = true;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "roseheart-export: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<exporter::ExportOptions> parsed = exporter::ParseExportOptions(arguments);
  if (!parsed) return rh::sys::UsageError(kProgram, parsed.Failure().message);
  exporter::ExportOptions& options = parsed.Value();
  if (options.help) return rh::sys::PrintHelp(exporter::kExportUsage);
  if (options.version) return rh::sys::PrintVersion(kProgram);
  // The folder is found as the show finds it, and a missing one plays as the show plays it.
  std::optional<std::string> folder;
  if (!options.contentFolder.empty()) folder = options.contentFolder;
  options.contentFolder = roseheart::FindContent(kProgram, argv[0], folder).folder;
  rh::sys::Result<std::vector<tools::TimedInput>> inputs = std::vector<tools::TimedInput>();
  if (!options.inputFile.empty()) {
    inputs = tools::LoadInputScript(options.inputFile, options.screen);
    if (!inputs) return rh::sys::UsageError(kProgram, inputs.Failure().message);
  }

  // Ctrl-C and a polite kill stop the export at its next frame; the half-written file goes.
  struct sigaction action = {};
  action.sa_handler = Interrupt;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);

  const bool showProgress = !options.quiet && isatty(STDERR_FILENO) == 1;
  exporter::ProgressLine line(stderr, options.fps);
  const exporter::ProgressReport progress =
      showProgress ? exporter::ProgressReport(
                         [&line](long long done, long long total) { line.Update(done, total); })
                   : exporter::ProgressReport();
  rh::sys::Result<exporter::ExportSummary> summary =
      exporter::RunExport(options, std::move(inputs).Value(), gInterrupted, progress);
  line.Close();
  if (!summary) return Fail(kNotWritten, summary.Failure().message);
  for (const std::string& note : summary.Value().notes) Fail(0, note);
  return 0;
}
