/*
 * Turns the export's command-line arguments into ExportOptions. ParseCommandLine splits them by
 * kOptions, and SetValue checks and stores each option it reports. ParseExportOptions then takes
 * the one optional folder operand and requires an output. Help and version return before the
 * operand and output checks, so either works without -o.
 */
#include "tools/export/export_options.h"

#include <optional>
#include <string_view>

#include "platform/sys/command_line.h"
#include "tools/common/input_script.h"
#include "tools/common/parse_text.h"
#include "tools/common/screen_size.h"

namespace roseheart::exporter {

const char kExportUsage[] =
    "usage: roseheart-export [options] [FOLDER] -o FILE\n"
    "Plays the show in FOLDER (default: Default beside the program) on a virtual screen and\n"
    "writes it as a video with its music: FILE.mp4 (H.264 and AAC) or FILE.webm (VP9 and Opus).\n"
    "  -o, --output FILE   the video to write\n"
    "  --screen WxH        the screen, even sides only (default 1920x1080)\n"
    "  --fps N             frames a second, 1 to 120 (default 30)\n"
    "  --until MS          where the video ends, in ms (default: one full lap of the highlight\n"
    "                      after the heart is complete, at most 10 minutes in)\n"
    "  --input FILE        scripted clicks and keys, as roseheart-preview takes them\n"
    "  --quality Q         0 to 100, higher is better (default 75)\n"
    "  --quiet             no progress line\n"
    "  -h, --help          this text\n"
    "  --version           the program's version\n"
    "The video ends early when the show does. Exit status: 0 written, 1 the video could not\n"
    "be made, 2 the arguments or the input file are wrong.\n";

namespace {

using rh::sys::Error;
using tools::Found;
using tools::ParseWholeNumber;

// In the order of kOptions.
enum Option { kOutput, kScreen, kFps, kUntil, kInput, kQuality, kQuiet, kHelp, kVersion };

// Each entry's position is the Option value SetValue receives as its id. The flag is true for
// exactly the options SetValue reads a value for, and the letter is 0 where there is no short
// form.
constexpr rh::sys::ProgramOption kOptions[] = {
    {"output", true, 'o'}, {"screen", true, 0},  {"fps", true, 0},
    {"until", true, 0},    {"input", true, 0},   {"quality", true, 0},
    {"quiet", false, 0},   {"help", false, 'h'}, {"version", false, 0},
};

// A size that parses but has an odd side, such as 1921x1080, is refused here.
bool SetScreen(rh::gfx::Size& screen, std::string_view value) {
  const std::optional<rh::gfx::Size> size = tools::ParseScreenSize(value);
  // 4:2:0 video halves both sides for its colours.
  if (!size || size->width % 2 != 0 || size->height % 2 != 0) return false;
  screen = *size;
  return true;
}

// ParseWholeNumber checks the upper bound and this function checks the lower one. On failure the
// field keeps its previous value.
bool SetNumber(int& field, std::string_view value, int least, int most) {
  const auto number = ParseWholeNumber(value, most);
  if (!number || *number < least) return false;
  field = static_cast<int>(*number);
  return true;
}

// Checks and keeps the value of option `id`; the error line when it is wrong.
std::optional<Error> SetValue(ExportOptions& options, std::size_t id, std::string_view value) {
  // Builds lines such as "--fps: expected 1 to 120, found " followed by Found's rendering of the
  // value.
  const auto wrong = [value](const char* name, const char* expected) {
    return Error{std::string(name) + ": expected " + expected + ", found " + Found(value)};
  };
  switch (id) {
    case kOutput: {
      // ContainerOf looks only at the part after the last slash, so a folder path before the name
      // is allowed.
      const std::optional<Container> container = ContainerOf(value);
      if (!container) return wrong("--output", "a file ending in .mp4 or .webm");
      options.outputFile = value;
      options.container = *container;
      return std::nullopt;
    }
    case kScreen:
      if (!SetScreen(options.screen, value)) {
        return wrong("--screen", "WxH with even sides from 2 to 8192, e.g. 1920x1080");
      }
      return std::nullopt;
    case kFps:
      if (!SetNumber(options.fps, value, 1, kHighestFps)) return wrong("--fps", "1 to 120");
      return std::nullopt;
    case kUntil: {
      const auto until = ParseWholeNumber(value, tools::kLatestTime);
      // Zero is refused, so the video always ends after its start.
      if (!until || *until < 1) return wrong("--until", "milliseconds from 1 to 86400000");
      options.until = *until;
      return std::nullopt;
    }
    case kInput:
      // An empty value is refused because an empty inputFile means no script at all.
      if (value.empty()) return wrong("--input", "a file");
      options.inputFile = value;
      return std::nullopt;
    case kQuality:
      if (!SetNumber(options.quality, value, 0, 100)) return wrong("--quality", "0 to 100");
      return std::nullopt;
    case kQuiet:
      options.quiet = true;
      return std::nullopt;
    case kHelp:
      options.help = true;
      return std::nullopt;
    case kVersion:
      options.version = true;
      return std::nullopt;
    // Ids outside the enum are ignored.
    default:
      return std::nullopt;
  }
}

}  // namespace

rh::sys::Result<ExportOptions> ParseExportOptions(std::span<const std::string> arguments) {
  rh::sys::Result<rh::sys::CommandLine> line = rh::sys::ParseCommandLine(arguments, kOptions);
  // Failures from the command-line splitter get a pointer to --help added.
  if (!line) return Error{line.Failure().message + " (see --help)"};
  ExportOptions options;
  for (const auto& [id, value] : line.Value().options) {
    if (std::optional<Error> error = SetValue(options, id, value)) return *error;
  }
  // Help and version skip the checks below.
  if (options.help || options.version) return options;
  const std::vector<std::string>& operands = line.Value().operands;
  // Only one folder may be given; the error names the second operand.
  if (operands.size() > 1) {
    return Error{"unexpected argument " + Found(operands[1]) + " (see --help)"};
  }
  if (!operands.empty()) options.contentFolder = operands[0];
  // This check comes after the option loop, so any wrong option is reported before a missing
  // output.
  if (options.outputFile.empty()) return Error{"no output: give -o FILE.mp4 or -o FILE.webm"};
  return options;
}

}  // namespace roseheart::exporter
