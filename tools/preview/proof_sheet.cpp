#include "tools/preview/proof_sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/show_runner.h"
#include "platform/gfx/painter.h"
#include "platform/image/png_writer.h"
#include "tools/common/parse_text.h"
#include "tools/preview/preview_log.h"
#include "tools/preview/proof_page.h"
#include "tools/preview/rose_list.h"

namespace roseheart::preview {
namespace {

namespace fs = std::filesystem;
using rh::backend::ScriptedInput;
using rh::sys::Millis;

// The clicks start a second after the heart is complete, one a second, each box pictured a
// millisecond after its click and closed a millisecond later. A second apart, no two clicks
// make a double click.
constexpr Millis kFirstClickAfter = 1000;
constexpr Millis kClickEvery = 1000;
constexpr Millis kPictureAfterClick = 1;
constexpr Millis kEnterAfterClick = 2;
constexpr int kBoxMargin = 24;
constexpr int kMostSubtitlePictures = 12;

// When to picture the subtitle: evenly through its climb, at least three times, and at most
// half a screen of climb apart, so that every line stands whole on the screen in one picture.
// A climb that takes no time shows nothing.
std::vector<Millis> SubtitleMoments(const tools::ShowTimeline& timeline) {
  std::vector<Millis> moments;
  if (timeline.climbEndsMs <= 0) return moments;
  const std::int64_t halfScreen = std::max(1, timeline.screen.height / 2);
  const std::int64_t count = std::clamp<std::int64_t>(
      (timeline.climbSteps + halfScreen - 1) / halfScreen - 1, 3, kMostSubtitlePictures);
  for (std::int64_t i = 1; i <= count; ++i) {
    moments.push_back(timeline.climbEndsMs * i / (count + 1));
  }
  return moments;
}

// Where to click `rose`: the centre of its part on the screen.
std::optional<rh::gfx::Point> ClickPoint(const tools::RoseAppearance& rose, rh::gfx::Size screen) {
  const rh::gfx::Rect shown = rose.rect.Intersected({0, 0, screen.width, screen.height});
  if (shown.IsEmpty()) return std::nullopt;
  return rh::gfx::Point{shown.x + shown.width / 2, shown.y + shown.height / 2};
}

rh::gfx::Rect RectOf(const nlohmann::ordered_json& entry) {
  return {entry.at("x").get<int>(), entry.at("y").get<int>(), entry.at("width").get<int>(),
          entry.at("height").get<int>()};
}

// Writes the pictures as the run reaches their times, and notes the first that fails.
class PictureWriter {
 public:
  explicit PictureWriter(std::string folder) : folder_(std::move(folder)) {}

  void Write(const rh::gfx::Bitmap& picture, const std::string& file) {
    const std::string path = (fs::path(folder_) / file).string();
    if (!rh::image::WritePng(picture, path, rh::image::PngEffort::Fastest) &&
        firstFailure_.empty()) {
      firstFailure_ = path;
    }
  }

  // The part `area` of `screen`, cut to the screen.
  void WritePart(const rh::gfx::Bitmap& screen, rh::gfx::Rect area, const std::string& file) {
    area = area.Intersected(screen.Bounds());
    std::optional<rh::gfx::Bitmap> part = rh::gfx::Bitmap::Create(area.width, area.height);
    if (!part) {
      Write(screen, file);
      return;
    }
    rh::gfx::Painter(*part).CopyBitmap({-area.x, -area.y}, screen);
    Write(*part, file);
  }

  const std::string& FirstFailure() const { return firstFailure_; }

 private:
  std::string folder_;
  std::string firstFailure_;
};

std::string Numbered(const char* pattern, int number) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, number);
  return name;
}

// The boxes' part of the run: a click on each rose, a picture of what it opened, and Enter.
class BoxRound {
 public:
  BoxRound(const tools::ShowTimeline& timeline, const PreviewLog& log, PictureWriter& writer)
      : log_(log), writer_(writer) {
    Millis at = timeline.heartCompleteMs + kFirstClickAfter;
    for (const tools::RoseAppearance& rose : timeline.roses) {
      ProofBox box;
      box.tag = rose.tag;
      box.click = ClickPoint(rose, timeline.screen);
      box.picture = {Numbered("rose-%02d.png", static_cast<int>(boxes_.size()) + 1),
                     at + kPictureAfterClick};
      boxes_.push_back(std::move(box));
      at += kClickEvery;
    }
    end_ = at;
  }

  // The clicks and keys, in time order.
  std::vector<tools::TimedInput> Inputs() const {
    std::vector<tools::TimedInput> inputs;
    for (const ProofBox& box : boxes_) {
      const Millis clickAt = box.picture.at - kPictureAfterClick;
      if (box.click) inputs.emplace_back(clickAt, ScriptedInput::ClickAt(*box.click));
      inputs.emplace_back(clickAt + kEnterAfterClick,
                          ScriptedInput::KeyPress(rh::backend::Key::Enter));
    }
    return inputs;
  }

  void Arrange(rh::backend::HeadlessBackend& backend) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      backend.CaptureAt(boxes_[i].picture.at, [this, i](const rh::gfx::Bitmap& screen, Millis) {
        Picture(boxes_[i], screen);
      });
    }
  }

  // When the last box has closed.
  Millis End() const { return end_; }
  std::vector<ProofBox> Boxes() && { return std::move(boxes_); }

 private:
  // Runs while the show waits, a moment after the click: what the show logged since the last
  // picture is what the click did.
  void Picture(ProofBox& box, const rh::gfx::Bitmap& screen) {
    box.outcome = ProofBox::Outcome::NoBox;
    const std::vector<nlohmann::ordered_json>& entries = log_.Entries();
    for (; seen_ < entries.size(); ++seen_) {
      const nlohmann::ordered_json& entry = entries[seen_];
      if (entry["event"] == "rose-clicked") box.clickedTag = entry["tag"].get<std::string>();
      if (entry["event"] != "message-box") continue;
      box.outcome = ProofBox::Outcome::Opened;
      box.title = entry["title"].get<std::string>();
      box.text = entry["text"].get<std::string>();
      const rh::gfx::Rect shown = RectOf(entry);
      writer_.WritePart(screen,
                        {shown.x - kBoxMargin, shown.y - kBoxMargin, shown.width + 2 * kBoxMargin,
                         shown.height + 2 * kBoxMargin},
                        box.picture.file);
    }
  }

  const PreviewLog& log_;
  PictureWriter& writer_;
  std::vector<ProofBox> boxes_;
  std::size_t seen_ = 0;
  Millis end_ = 0;
};

}  // namespace

rh::sys::Result<PreviewOutcome> MakeProofSheet(const PreviewOptions& options) {
  std::error_code error;
  fs::create_directories(options.proofFolder, error);
  if (!fs::is_directory(options.proofFolder, error)) {
    return rh::sys::Error{"--proof: cannot make the folder " + tools::Quoted(options.proofFolder)};
  }
  ProofSheet sheet;
  sheet.folder = options.contentFolder;
  sheet.screen = options.screen;
  rh::sys::Result<check::Report> report =
      check::CheckContentFolder(options.contentFolder, {options.screen});
  if (report) {
    sheet.warnings = report.Value().warnings;
  } else {
    sheet.checkFailure = report.Failure().message;
  }

  const tools::ShowTimeline timeline = ShowTimelineOf(options.contentFolder, options.screen);
  PictureWriter writer(options.proofFolder);
  PreviewLog log;
  BoxRound boxes(timeline, log, writer);
  for (Millis at : SubtitleMoments(timeline)) {
    sheet.subtitle.push_back(
        {Numbered("subtitle-%d.png", static_cast<int>(sheet.subtitle.size()) + 1), at});
  }
  sheet.heart = {"heart.png", timeline.heartCompleteMs + 1};

  HeadlessShowOptions show;
  show.contentFolder = options.contentFolder;
  show.screen = options.screen;
  show.until = boxes.End();
  show.inputs = boxes.Inputs();
  show.observer = &log;
  show.prepare = [&](rh::backend::HeadlessBackend& backend) {
    log.FollowClock(backend.GetClock());
    for (const ProofPicture& picture : sheet.subtitle) {
      backend.CaptureAt(picture.at, [&writer, &picture](const rh::gfx::Bitmap& screen, Millis) {
        writer.Write(screen, picture.file);
      });
    }
    backend.CaptureAt(sheet.heart.at, [&writer, &sheet](const rh::gfx::Bitmap& screen, Millis) {
      writer.Write(screen, sheet.heart.file);
    });
    boxes.Arrange(backend);
  };
  RunShowHeadless(show);
  log.End(show.until);
  sheet.boxes = std::move(boxes).Boxes();

  PreviewOutcome outcome{writer.FirstFailure()};
  for (const auto& [file, text] : {std::pair<std::string, std::string>{"log.json", log.Document()},
                                   {"index.html", ProofPage(sheet)}}) {
    const std::string path = (fs::path(options.proofFolder) / file).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << text).flush() && outcome.unwritten.empty()) outcome.unwritten = path;
  }
  return outcome;
}

}  // namespace roseheart::preview
