/*
 * Runs one scripted preview: it checks that the shots folder and log file can be written, plays
 * the show headless with the given inputs while a ShotTaker captures screens and a PreviewLog
 * records events, then writes the log and reports the first output that failed.
 */
#include "tools/preview/preview_run.h"

#include <filesystem>
#include <fstream>

#include "app/show_runner.h"
#include "tools/common/parse_text.h"
#include "tools/preview/preview_log.h"
#include "tools/preview/shot_taker.h"

namespace roseheart::preview {

namespace fs = std::filesystem;
using rh::sys::Error;
using tools::Quoted;

rh::sys::Result<PreviewOutcome> RunPreview(const PreviewOptions& options,
                                           std::vector<tools::TimedInput> inputs) {
  std::error_code error;
  if (!options.shotsFolder.empty()) {
    // Any error lands in `error` and is ignored here; is_directory decides, so a folder that
    // already exists passes.
    fs::create_directories(options.shotsFolder, error);
    if (!fs::is_directory(options.shotsFolder, error)) {
      return Error{"--shots: cannot make the folder " + Quoted(options.shotsFolder)};
    }
  }
  // Opened before the run, so that a log that cannot be written costs no run.
  std::ofstream logFile;
  if (!options.logFile.empty()) {
    logFile.open(options.logFile, std::ios::binary | std::ios::trunc);
    if (!logFile) return Error{"--log: cannot write the file " + Quoted(options.logFile)};
  }

  PreviewLog log;
  ShotTaker shots(options.shotsFolder, ShotTimes(options));
  HeadlessShowOptions show;
  show.contentFolder = options.contentFolder;
  show.screen = options.screen;
  show.until = options.until;
  show.inputs = std::move(inputs);
  // prepare receives the backend before play, where captures are arranged and the log is tied to
  // the virtual clock; shots and log are captured by reference and outlive the run.
  show.prepare = [&shots, &log](rh::backend::HeadlessBackend& backend) {
    shots.Arrange(backend);
    log.FollowClock(backend.GetClock());
  };
  show.observer = &log;
  RunShowHeadless(show);
  log.End(options.until);

  PreviewOutcome outcome{shots.FirstFailure()};
  // A failed shot comes first: the log's path is reported only when every shot was written.
  if (logFile.is_open() && !(logFile << log.Document()).flush() && outcome.unwritten.empty()) {
    outcome.unwritten = options.logFile;
  }
  return outcome;
}

}  // namespace roseheart::preview
