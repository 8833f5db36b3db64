#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"
#include "platform/sys/result.h"
#include "tools/export/encoder_settings.h"

namespace roseheart::exporter {

// What the command line asks of one export.
struct ExportOptions {
  std::string contentFolder;  // empty: the Default folder beside the program
  std::string outputFile;
  Container container = Container::Mp4;
  rh::gfx::Size screen{1920, 1080};
  int fps = 30;
  // Nothing: one full lap of the highlight after the heart is complete.
  std::optional<rh::sys::Millis> until;
  std::string inputFile;  // empty: nobody touches anything
  int quality = 75;
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The text --help prints.
extern const char kExportUsage[];

// The highest frame rate an export takes.
constexpr int kHighestFps = 120;

// Reads the arguments after the program's name. A failure is one line saying which argument is
// wrong and what it expected.
rh::sys::Result<ExportOptions> ParseExportOptions(std::span<const std::string> arguments);

}  // namespace roseheart::exporter
