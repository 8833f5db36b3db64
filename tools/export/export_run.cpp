#include "tools/export/export_run.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "app/show_runner.h"
#include "platform/gui/observer.h"
#include "platform/gui/runtime.h"
#include "show/window_names.h"
#include "tools/common/parse_text.h"
#include "tools/export/output_file.h"
#include "tools/export/soundtrack.h"
#include "tools/export/video_track.h"

extern "C" {
#include <libavutil/log.h>
}

namespace roseheart::exporter {
namespace {

using rh::sys::Error;
using rh::sys::Millis;

// The virtual time of frame `k`.
Millis FrameTime(long long k, int fps) {
  return k * 1000 / fps;
}

// How many frames start before `end`.
long long FramesBefore(Millis end, int fps) {
  return (end * fps + 999) / 1000;
}

// Watches the run and writes its frames and sound. Frames arrive on whichever thread moves the
// virtual clock, what the show does on its UI thread; one lock keeps the two apart.
class ExportSession final : public rh::gui::Observer {
 public:
  ExportSession(const ExportOptions& options, OutputFile& file,
                const std::atomic<bool>& interrupted, const ProgressReport& progress)
      : options_(options),
        settings_(SettingsFor(options.container, options.quality)),
        file_(file),
        video_(file),
        audio_(file),
        sound_(audio_),
        interrupted_(interrupted),
        progress_(progress),
        end_(options.until) {}

  // A failure: OpenFailure() says why.
  bool Open() { return video_.Open(settings_, options_.screen, options_.fps); }
  std::string OpenFailure() const { return FirstFailure(); }

  // Arranges a capture at every frame time up to the latest end.
  void Arrange(rh::backend::HeadlessBackend& backend) {
    backend_ = &backend;
    const long long frames = FramesBefore(RunLimit(), options_.fps);
    for (long long k = 0; k < frames; ++k) {
      backend.CaptureIfChangedAt(
          FrameTime(k, options_.fps),
          [this](const rh::gfx::Bitmap* screen, Millis at) { TakeFrame(screen, at); });
    }
  }

  Millis RunLimit() const { return options_.until.value_or(kLongestDefaultVideo); }

  // After the run: the last frame, the rest of the sound, and the file under its name.
  rh::sys::Result<ExportSummary> Finish() {
    std::lock_guard lock(mutex_);
    if (interrupted_) return Error{"interrupted: nothing written"};
    // The show may exit between the lap's end and the next frame, when the run stops.
    const Millis end = std::min(end_.value_or(RunLimit()), exitedAt_.value_or(rh::sys::kForever));
    if (!options_.until && !end_ && !exitedAt_) {
      notes_.push_back(
          heartCompleteAt_
              ? "the highlight made no full lap within 10 minutes: the video ends there"
              : "the heart was not complete after 10 minutes: the video ends there");
    }
    if (!failed_ && pending_ && *pending_ < end) WriteFrame();
    if (failed_) return Error{FirstFailure()};
    if (video_.FramesAdded() == 0) return Error{"the show ended before its first frame"};
    const bool done = video_.Finish() && (!hasSound_ || sound_.Finish(end)) && file_.Finish();
    if (!done) return Error{FirstFailure()};
    return ExportSummary{notes_};
  }

  void EscClosesSet(Millis at, const std::string& templateName) override {
    std::lock_guard lock(mutex_);
    if (templateName == kMainWindowName && !heartCompleteAt_) heartCompleteAt_ = at;
  }

  void NormalImageSet(Millis at, const std::string& windowTemplateName,
                      const std::string& componentName, const std::string& gbkTag) override {
    // The highlight starts each lap on the template rose, number 1, and lights it only for that
    // instant: its next start there ends the lap.
    if (windowTemplateName != kMainWindowName || componentName != kTemplateRoseName ||
        gbkTag != "1") {
      return;
    }
    std::lock_guard lock(mutex_);
    if (!heartCompleteAt_ || options_.until || end_) return;
    if (!lapStartedAt_) {
      lapStartedAt_ = at;
    } else if (at > *lapStartedAt_) {
      end_ = at;
    }
  }

  void MusicPlayed(Millis at, const std::string& path, int count) override {
    std::lock_guard lock(mutex_);
    if (!musicDecided_) {
      rh::sys::Result<std::unique_ptr<MusicSource>> music = Open(path, count);
      if (music) {
        Decide(at, "");
        sound_.Play(at, std::move(music).Value());
      } else {
        Decide(std::nullopt, "the music " + tools::Quoted(path) +
                                 " does not play: " + music.Failure().message);
      }
      return;
    }
    if (!hasSound_) return;
    rh::sys::Result<std::unique_ptr<MusicSource>> music = Open(path, count);
    sound_.Play(at, music ? std::move(music).Value() : nullptr);
  }

  void ProgramExited(Millis at, int code, bool /*exitRoutinesRan*/) override {
    if (code == rh::gui::kRunHalted) return;
    std::lock_guard lock(mutex_);
    exitedAt_ = at;
  }

 private:
  static rh::sys::Result<std::unique_ptr<MusicSource>> Open(const std::string& path, int count) {
    // The show's player plays nothing when asked for no plays.
    if (count == 0) return Error{"it is played 0 times"};
    return MusicSource::Open(path, count);
  }

  // Whether the video has sound is settled by the show's first music, or by the first frame
  // coming without any: the header, which lists the streams, is written then.
  void Decide(std::optional<Millis> musicAt, const std::string& whyNot) {
    musicDecided_ = true;
    hasSound_ = musicAt && audio_.Open(settings_);
    if (musicAt && !hasSound_) notes_.push_back("no sound: " + audio_.Failure());
    if (!musicAt) notes_.push_back("no sound: " + whyNot);
    file_.WriteHeader();
  }

  // On the clock's thread, with no participant running.
  void TakeFrame(const rh::gfx::Bitmap* screen, Millis at) {
    std::lock_guard lock(mutex_);
    if (failed_ || interrupted_ || (end_ && at >= *end_)) {
      backend_->GetVirtualClock().SetLimit(at);  // the run stops here
      return;
    }
    // A frame waits for the next one before it is written: the lap's end, seen at the very time
    // of a frame, may be seen only after the frame was taken.
    if (pending_) WriteFrame();
    if (screen != nullptr && !video_.Convert(*screen)) failed_ = true;
    pending_ = at;
  }

  void WriteFrame() {
    const Millis at = *pending_;
    pending_.reset();
    // The show starts its music as it opens, before its first wait, so whether it plays any is
    // known by the time the first frame is written, and the packets need not wait for it.
    if (!musicDecided_) Decide(std::nullopt, "the show played no music");
    const bool written = video_.Add() && (!hasSound_ || sound_.WriteUntil(at));
    if (!written) failed_ = true;
    if (progress_) progress_(video_.FramesAdded(), end_ ? FramesBefore(*end_, options_.fps) : 0);
  }

  std::string FirstFailure() const {
    if (!file_.Failure().empty()) return file_.Failure();
    if (!video_.Failure().empty()) return video_.Failure();
    if (!audio_.Failure().empty()) return audio_.Failure();
    return "the video could not be encoded";
  }

  const ExportOptions& options_;
  const EncoderSettings settings_;
  OutputFile& file_;
  VideoTrack video_;
  AudioTrack audio_;
  Soundtrack sound_;
  const std::atomic<bool>& interrupted_;
  const ProgressReport& progress_;
  rh::backend::HeadlessBackend* backend_ = nullptr;

  std::mutex mutex_;
  std::optional<Millis> end_;
  std::optional<Millis> heartCompleteAt_;
  std::optional<Millis> lapStartedAt_;
  std::optional<Millis> exitedAt_;
  bool musicDecided_ = false;
  bool hasSound_ = false;
  bool failed_ = false;
  // The time of the frame taken last, whose picture the video track holds converted.
  std::optional<Millis> pending_;
  std::vector<std::string> notes_;
};

}  // namespace

rh::sys::Result<ExportSummary> RunExport(const ExportOptions& options,
                                         std::vector<tools::TimedInput> inputs,
                                         const std::atomic<bool>& interrupted,
                                         const ProgressReport& progress) {
  // The libraries' own chatter would drown the one line a failure gets.
  av_log_set_level(AV_LOG_QUIET);
  rh::sys::Result<std::unique_ptr<OutputFile>> file =
      OutputFile::Create(options.outputFile, SettingsFor(options.container, 0).muxer);
  if (!file) return file.Failure();
  ExportSession session(options, *file.Value(), interrupted, progress);
  if (!session.Open()) return Error{session.OpenFailure()};
  HeadlessShowOptions show;
  show.contentFolder = options.contentFolder;
  show.screen = options.screen;
  show.until = session.RunLimit();
  show.inputs = std::move(inputs);
  show.prepare = [&session](rh::backend::HeadlessBackend& backend) { session.Arrange(backend); };
  show.observer = &session;
  RunShowHeadless(show);
  return session.Finish();
}

}  // namespace roseheart::exporter
