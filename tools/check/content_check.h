#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/sys/result.h"
#include "tools/common/show_timeline.h"

namespace roseheart::check {

struct FileEntry {
  std::string name;
  bool found = false;
};

// One of the five settings as the show stores it.
struct SettingEntry {
  std::string id;     // "name", "color", "subtitle_ms", "flicker_ms", "painting_ms"
  std::string label;  // "Love/Name"
  bool isText = false;
  std::string text;         // GBK, for the name
  std::int32_t number = 0;  // for the others
  bool usedDefault = false;
};

// A report gives this many bytes of a message or title at most; a longer one is cut short at a
// character's end, and its whole length given.
inline constexpr std::size_t kReportedTextBytes = 4096;

struct MessageEntry {
  int line = 0;
  int fields = 0;       // elements of the split at "|"
  std::string message;  // GBK, cut at kReportedTextBytes
  std::string title;    // GBK, cut at kReportedTextBytes
  std::size_t messageBytes = 0;  // the whole lengths
  std::size_t titleBytes = 0;
};

struct Warning {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string code;
  std::string text;
};

struct PictureEntry {
  std::string role;  // "background", "rose_normal", "rose_focus"
  std::string file;
  bool found = false;
  std::optional<std::string> format;
  int width = 0;
  int height = 0;
  int frames = 0;
  std::optional<std::string> error;
  int orientation = 1;       // EXIF, 1 upright
  bool transparent = false;  // some pixel is not fully opaque
};

struct MusicEntry {
  bool found = false;
  std::optional<std::string> format;  // as the show's player reads it
  double seconds = -1;                // -1: not known
  std::optional<std::string> error;   // why the show would play nothing
};

struct Report {
  std::string folder;
  std::vector<FileEntry> files;
  std::vector<SettingEntry> settings;
  int subtitleLines = 0;
  std::vector<MessageEntry> messages;
  std::vector<Warning> warnings;
  std::vector<PictureEntry> pictures;
  MusicEntry music;
  tools::ShowTimeline timeline;
};

struct CheckOptions {
  rh::gfx::Size screen{1920, 1080};
};

// Reads `folder` (backslashes and any letter case allowed) exactly as the show reads its content
// folder, and reports what it finds. An Error when the folder cannot be listed.
// `options.screen` is the screen the show is predicted for.
rh::sys::Result<Report> CheckContentFolder(const std::string& folder, const CheckOptions& options);

}  // namespace roseheart::check
