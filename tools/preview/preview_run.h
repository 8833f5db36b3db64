#pragma once

#include <string>
#include <vector>

#include "platform/sys/result.h"
#include "tools/common/input_script.h"
#include "tools/preview/preview_options.h"

namespace roseheart::preview {

// What became of a preview's outputs.
struct PreviewOutcome {
  // The first shot or log that could not be written; empty when every one was.
  std::string unwritten;
};

// Plays the whole show as `options` say (its content folder given), with `inputs`, taking the
// shots and writing the log. A failure is a problem found before the run starts: no content
// folder there, or a shots folder or log file that cannot be made.
rh::sys::Result<PreviewOutcome> RunPreview(const PreviewOptions& options,
                                           std::vector<tools::TimedInput> inputs);

}  // namespace roseheart::preview
