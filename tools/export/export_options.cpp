#include "tools/export/export_options.h"

#include <getopt.h>

#include "tools/common/input_script.h"
#include "tools/common/parse_text.h"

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

enum Option { kScreen = 256, kFps, kUntil, kInput, kQuality, kQuiet, kVersion };

const option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"screen", required_argument, nullptr, kScreen},
    {"fps", required_argument, nullptr, kFps},
    {"until", required_argument, nullptr, kUntil},
    {"input", required_argument, nullptr, kInput},
    {"quality", required_argument, nullptr, kQuality},
    {"quiet", no_argument, nullptr, kQuiet},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

bool SetScreen(rh::gfx::Size& screen, std::string_view value) {
  const std::size_t x = value.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = ParseWholeNumber(value.substr(0, x), kLargestScreenSide);
  const auto height = ParseWholeNumber(value.substr(x + 1), kLargestScreenSide);
  // 4:2:0 video halves both sides for its colours.
  if (!width || !height || *width < 2 || *height < 2 || *width % 2 != 0 || *height % 2 != 0) {
    return false;
  }
  screen = {static_cast<int>(*width), static_cast<int>(*height)};
  return true;
}

bool SetNumber(int& field, std::string_view value, int least, int most) {
  const auto number = ParseWholeNumber(value, most);
  if (!number || *number < least) return false;
  field = static_cast<int>(*number);
  return true;
}

// Checks and keeps the value of option `id`; the error line when it is wrong.
std::optional<Error> SetValue(ExportOptions& options, int id, std::string_view value) {
  const auto wrong = [value](const char* name, const char* expected) {
    return Error{std::string(name) + ": expected " + expected + ", found " + Found(value)};
  };
  switch (id) {
    case 'o':
      if (value.empty()) return wrong("--output", "a file ending in .mp4 or .webm");
      if (!ContainerOf(value)) return wrong("--output", "a file ending in .mp4 or .webm");
      options.outputFile = value;
      options.container = *ContainerOf(value);
      return std::nullopt;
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
      if (!until || *until < 1) return wrong("--until", "milliseconds from 1 to 86400000");
      options.until = *until;
      return std::nullopt;
    }
    case kInput:
      if (value.empty()) return wrong("--input", "a file");
      options.inputFile = value;
      return std::nullopt;
    case kQuality:
      if (!SetNumber(options.quality, value, 0, 100)) return wrong("--quality", "0 to 100");
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

rh::sys::Result<ExportOptions> ParseExportOptions(int argc, char** argv) {
  ExportOptions options;
  opterr = 0;  // the messages are this program's own, one line each
  optind = 0;  // a fresh scan, also for a second call in one process
  for (;;) {
    const int previous = optind;
    const int id = getopt_long(argc, argv, "o:h", kOptions, nullptr);
    if (id == -1) break;
    const std::string given = previous < argc ? argv[previous] : "";
    if (id == '?') {
      // getopt names the option it found without its value; any other is unknown.
      if (optopt == 'o' || (optopt >= kScreen && optopt <= kQuality)) {
        return Error{given + " needs a value"};
      }
      return Error{"unknown option " + Found(given) + " (see --help)"};
    }
    if (id == 'h') options.help = true;
    if (id == kQuiet) options.quiet = true;
    if (id == kVersion) options.version = true;
    if (std::optional<Error> error = SetValue(options, id, optarg != nullptr ? optarg : "")) {
      return *error;
    }
  }
  if (options.help || options.version) return options;
  if (optind < argc) options.contentFolder = argv[optind++];
  if (optind < argc) return Error{"unexpected argument " + Found(argv[optind]) + " (see --help)"};
  if (options.outputFile.empty()) return Error{"no output: give -o FILE.mp4 or -o FILE.webm"};
  return options;
}

}  // namespace roseheart::exporter
