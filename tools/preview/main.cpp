// roseheart-preview [options]: the whole show on a virtual screen with a virtual clock, with
// scripted input, screenshots and a log of what happened. --help lists the options.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sys/run_directory.h"
#include "tools/common/input_script.h"
#include "tools/preview/preview_options.h"
#include "tools/preview/preview_run.h"

namespace {

namespace preview = roseheart::preview;
namespace tools = roseheart::tools;

constexpr int kUsageError = 2;
constexpr int kOutputNotWritten = 1;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "roseheart-preview: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  rh::sys::Result<preview::PreviewOptions> options = preview::ParsePreviewOptions(arguments);
  if (!options) return Fail(kUsageError, options.Failure().message);
  if (options.Value().help) {
    std::fputs(preview::kPreviewUsage, stdout);
    return 0;
  }
  // Like the show, the preview reads the Default folder beside its own program file.
  if (options.Value().contentFolder.empty()) {
    options.Value().contentFolder = rh::sys::RunDirectory() + "/Default";
  }
  rh::sys::Result<std::vector<tools::TimedInput>> inputs = std::vector<tools::TimedInput>();
  if (!options.Value().inputFile.empty()) {
    inputs = tools::LoadInputScript(options.Value().inputFile, options.Value().screen);
    if (!inputs) return Fail(kUsageError, inputs.Failure().message);
  }
  rh::sys::Result<preview::PreviewOutcome> outcome =
      preview::RunPreview(options.Value(), std::move(inputs).Value());
  if (!outcome) return Fail(kUsageError, outcome.Failure().message);
  if (!outcome.Value().unwritten.empty()) {
    return Fail(kOutputNotWritten, "could not write " + outcome.Value().unwritten);
  }
  return 0;
}
