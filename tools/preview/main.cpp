// roseheart-preview [OPTION]... [FOLDER]: the whole show on a virtual screen with a virtual clock, with
// scripted input, screenshots and a log of what happened. --help lists the options.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "content/content_location.h"
#include "platform/sys/command_line.h"
#include "tools/common/input_script.h"
#include "tools/preview/preview_options.h"
#include "tools/preview/preview_run.h"
#include "tools/preview/proof_sheet.h"
#include "tools/preview/rose_list.h"

namespace {

namespace preview = roseheart::preview;
namespace tools = roseheart::tools;

constexpr char kProgram[] = "roseheart-preview";
constexpr int kOutputNotWritten = 1;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
  return status;
}

// The exit status for what became of a run's outputs.
int Finish(const rh::sys::Result<preview::PreviewOutcome>& outcome) {
  if (!outcome) return Fail(rh::sys::kUsageError, outcome.Failure().message);
  if (!outcome.Value().unwritten.empty()) {
    return Fail(kOutputNotWritten, "could not write " + outcome.Value().unwritten);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<preview::PreviewOptions> options = preview::ParsePreviewOptions(arguments);
  if (!options) return rh::sys::UsageError(kProgram, options.Failure().message);
  if (options.Value().help) return rh::sys::PrintHelp(preview::kPreviewUsage);
  if (options.Value().version) return rh::sys::PrintVersion(kProgram);
  // The folder is found as the show finds it, and a missing one plays as the show plays it.
  std::optional<std::string> folder;
  if (!options.Value().contentFolder.empty()) folder = options.Value().contentFolder;
  const roseheart::ContentLocation content = roseheart::FindContent(kProgram, argv[0], folder);
  options.Value().contentFolder = content.folder;
  if (options.Value().listRoses) {
    std::fputs(preview::ListRoses(content.folder, options.Value().screen).c_str(), stdout);
    return 0;
  }
  if (!options.Value().proofFolder.empty()) {
    return Finish(preview::MakeProofSheet(options.Value()));
  }
  rh::sys::Result<std::vector<tools::TimedInput>> inputs = std::vector<tools::TimedInput>();
  if (!options.Value().inputFile.empty()) {
    inputs = tools::LoadInputScript(options.Value().inputFile, options.Value().screen);
    if (!inputs) return Fail(rh::sys::kUsageError, inputs.Failure().message);
  }
  return Finish(preview::RunPreview(options.Value(), std::move(inputs).Value()));
}
