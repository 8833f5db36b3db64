#pragma once

#include "platform/sys/result.h"
#include "tools/preview/preview_options.h"
#include "tools/preview/preview_run.h"

namespace roseheart::preview {

// Makes the proof sheet of options.contentFolder on options.screen in options.proofFolder: one
// run of the whole show that pictures the subtitle rising and the finished heart, then clicks
// each rose at its centre and pictures the box it opens; and the page index.html that shows
// them beside the check's warnings, with the run's log as log.json. A failure is a folder that
// cannot be made.
rh::sys::Result<PreviewOutcome> MakeProofSheet(const PreviewOptions& options);

}  // namespace roseheart::preview
