// roseheart-export [options] [FOLDER] -o FILE: the whole show as a video file with its music,
// played on a virtual screen with a virtual clock. --help lists the options.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/sys/run_directory.h"
#include "tools/export/export_run.h"
#include "tools/export/progress_line.h"

namespace {

namespace exporter = roseheart::exporter;
namespace tools = roseheart::tools;

constexpr int kUsageError = 2;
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
  rh::sys::Result<exporter::ExportOptions> parsed = exporter::ParseExportOptions(argc, argv);
  if (!parsed) return Fail(kUsageError, parsed.Failure().message);
  exporter::ExportOptions& options = parsed.Value();
  if (options.help) {
    std::fputs(exporter::kExportUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("roseheart-export %s\n", ROSEHEART_VERSION);
    return 0;
  }
  // Like the show, the exporter reads the Default folder beside its own program file.
  if (options.contentFolder.empty()) options.contentFolder = rh::sys::RunDirectory() + "/Default";
  rh::sys::Result<std::vector<tools::TimedInput>> inputs = std::vector<tools::TimedInput>();
  if (!options.inputFile.empty()) {
    inputs = tools::LoadInputScript(options.inputFile, options.screen);
    if (!inputs) return Fail(kUsageError, inputs.Failure().message);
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
