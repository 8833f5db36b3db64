#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/result.h"
#include "tools/common/input_script.h"
#include "tools/export/export_options.h"

namespace roseheart::exporter {

// The latest a video without --until ends, when the heart or its lap never completes.
constexpr rh::sys::Millis kLongestDefaultVideo = 10 * 60 * 1000;

// What became of a finished export.
struct ExportSummary {
  // What the person should know although the video was written: why it has no sound, or
  // why it ends where it does.
  std::vector<std::string> notes;
};

// Told after each frame: frames written, and how many there will be (0 while unknown).
using ProgressReport = std::function<void(long long done, long long total)>;

// Plays the show as `options` say, with `inputs`, and writes it as a video. `interrupted` is
// polled at every frame; once it is set the export stops. A failure is one line: the video
// could not be written, or was interrupted; no file is left behind then.
rh::sys::Result<ExportSummary> RunExport(const ExportOptions& options,
                                         std::vector<tools::TimedInput> inputs,
                                         const std::atomic<bool>& interrupted,
                                         const ProgressReport& progress);

}  // namespace roseheart::exporter
