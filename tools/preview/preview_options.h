#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"
#include "platform/sys/result.h"

namespace roseheart::preview {

// What the command line asks of one preview.
struct PreviewOptions {
  std::string contentFolder;  // empty: the Default folder found beside the program
  rh::gfx::Size screen{1920, 1080};
  std::string inputFile;  // empty: nobody touches anything
  rh::sys::Millis until = 120000;
  std::vector<rh::sys::Millis> shotAt;
  rh::sys::Millis shotEvery = 0;  // 0: no regular shots
  std::string shotsFolder;
  std::string logFile;  // empty: no log
  bool help = false;
  bool version = false;
  bool listRoses = false;  // print where and when each rose appears, and play nothing
  std::string proofFolder;  // non-empty: make a proof sheet there instead of a scripted run
};

// The text --help prints.
extern const char kPreviewUsage[];

// The most shots one run may write.
constexpr std::size_t kMostShots = 10000;

// Reads the arguments after the program's name. A failure is one line saying which option is
// wrong and what it expected.
rh::sys::Result<PreviewOptions> ParsePreviewOptions(std::span<const std::string> arguments);

// The virtual times to take shots at: those of --shot-at and the multiples of --shot-every up to
// --until, each once, in order. Times after --until are dropped, since the run stops there.
std::vector<rh::sys::Millis> ShotTimes(const PreviewOptions& options);

}  // namespace roseheart::preview
