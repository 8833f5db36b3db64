/*
 * Parses the preview's command line into PreviewOptions and derives the screenshot times.
 * kValueOptions pairs each option that takes a value with its expected-value text and a setter,
 * and OptionTable lists them for the parser in that same order, so an index from the parser points
 * straight into kValueOptions. ParsePreviewOptions applies each option, refuses a repeated value
 * option, takes the folder operand and lets CheckTogether judge the combination. ShotTimes merges
 * --shot-at and --shot-every into one sorted list.
 */
#include "tools/preview/preview_options.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/sys/command_line.h"
#include "tools/common/input_script.h"
#include "tools/common/parse_text.h"
#include "tools/common/screen_size.h"

namespace roseheart::preview {

using tools::Found;
using tools::kLatestTime;
using tools::ParseWholeNumber;

const char kPreviewUsage[] =
    "Usage: roseheart-preview [OPTION]... [FOLDER]\n"
    "Plays the show on a virtual screen with a virtual clock, with the content folder FOLDER:\n"
    "no window opens, no sound plays. Without FOLDER it plays the folder Default that the\n"
    "show finds beside the program, by the same rule (see roseheart --help); a folder that\n"
    "does not exist is named on stderr, and the show plays with its defaults.\n"
    "\n"
    "      --content=DIR       the content folder, the same as FOLDER\n"
    "      --screen=WxH        the virtual screen (default 1920x1080)\n"
    "      --input=FILE        scripted input, one event a line, '#' starts a comment:\n"
    "                            T move|click|dblclick|rclick|press|release X Y\n"
    "                            T key Esc|Enter          (T: virtual ms from the start)\n"
    "      --until=MS          stop at this virtual time if the show has not ended\n"
    "                          (default 120000)\n"
    "      --shot-at=T1,T2,... screenshots at these virtual times\n"
    "      --shot-every=MS     screenshots at MS, 2*MS, ... up to --until\n"
    "      --shots=DIR         where screenshots go, as shot-<T>.png (T in ms, 7 digits)\n"
    "      --log=FILE          a JSON log of what happened, in time order\n"
    "      --list-roses        print each rose's tag, centre and the time it appears on the\n"
    "                          screen, for writing input scripts, and play nothing\n"
    "      --proof=DIR         make a proof sheet in DIR instead: index.html with pictures of\n"
    "                          the subtitle rising, the finished heart and each of the 30\n"
    "                          message boxes opened by a click on its rose, and the warnings\n"
    "                          of roseheart-check; with --content and --screen only\n"
    "  -h, --help              print this help and exit\n"
    "      --version           print the version and exit\n"
    "\n"
    "No screenshot is taken after the show has ended.\n"
    "\n"
    "Exit status: 0 the run went as scripted (the show's own exit code is in the log),\n"
    "1 a screenshot or the log could not be written, 2 the arguments or the input file are\n"
    "wrong.\n";

namespace {

using rh::sys::Error;
using rh::sys::Millis;

// The field takes the value even when empty, but an empty value fails the option, so parsing stops
// with an error.
bool SetText(std::string& field, std::string_view value) {
  field = value;
  return !value.empty();
}

bool SetMillis(Millis& field, std::string_view value, Millis least) {
  // kLatestTime is passed as the bound; `least` is 0 for --until and 1 for --shot-every, which
  // keeps ShotTimes' step from being zero.
  const std::optional<std::int64_t> millis = ParseWholeNumber(value, kLatestTime);
  if (!millis || *millis < least) return false;
  field = *millis;
  return true;
}

bool SetScreen(rh::gfx::Size& screen, std::string_view value) {
  const std::optional<rh::gfx::Size> size = tools::ParseScreenSize(value);
  if (size) screen = *size;
  return size.has_value();
}

bool SetShotTimes(std::vector<Millis>& times, std::string_view value) {
  times.clear();
  std::size_t at = 0;
  // Stops after kMostShots times even if text remains; `at` is then still within the value and the
  // result is false.
  while (at <= value.size() && times.size() < kMostShots) {
    const std::size_t comma = std::min(value.find(',', at), value.size());
    const auto time = ParseWholeNumber(value.substr(at, comma - at), kLatestTime);
    if (!time) return false;
    times.push_back(*time);
    at = comma + 1;
  }
  // Every piece was read only when the last one reached the end, leaving `at` one past it: with
  // "500,2000" the pieces end at 3 and 8, `at` ends at 9 and the result is true.
  return at > value.size();
}

// An option that takes a value: its name, what the value should be, and how it is kept.
struct ValueOption {
  std::string_view name;
  const char* expected;
  // Each setter is a capture-free lambda, so it converts to this plain function pointer.
  bool (*set)(PreviewOptions& options, std::string_view value);
};

const ValueOption kValueOptions[] = {
    {"content", "a folder",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.contentFolder, v); }},
    {"screen", "WxH with sides from 1 to 8192, e.g. 1920x1080",
     [](PreviewOptions& o, std::string_view v) { return SetScreen(o.screen, v); }},
    {"input", "a file",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.inputFile, v); }},
    {"until", "milliseconds up to 86400000",
     [](PreviewOptions& o, std::string_view v) { return SetMillis(o.until, v, 0); }},
    {"shot-at", "up to 10000 times in milliseconds separated by commas, e.g. 500,2000",
     [](PreviewOptions& o, std::string_view v) { return SetShotTimes(o.shotAt, v); }},
    {"shot-every", "milliseconds from 1 to 86400000",
     [](PreviewOptions& o, std::string_view v) { return SetMillis(o.shotEvery, v, 1); }},
    {"shots", "a folder",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.shotsFolder, v); }},
    {"log", "a file",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.logFile, v); }},
    {"proof", "a folder",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.proofFolder, v); }},
};

// The command line's table: the options with values, in the order above, then these three.
constexpr std::size_t kHelp = std::size(kValueOptions);
constexpr std::size_t kVersion = kHelp + 1;
constexpr std::size_t kListRoses = kHelp + 2;

std::vector<rh::sys::ProgramOption> OptionTable() {
  std::vector<rh::sys::ProgramOption> table;
  // Each name is a whole string literal, so data() is NUL-terminated.
  for (const ValueOption& option : kValueOptions) table.push_back({option.name.data(), true, 0});
  table.push_back({"help", false, 'h'});
  table.push_back({"version", false, 0});
  table.push_back({"list-roses", false, 0});
  return table;
}

// What only the options together can say is wrong. `scripted` tells whether an option of a
// scripted run was given.
std::optional<Error> CheckTogether(const PreviewOptions& options, bool scripted) {
  if (!options.proofFolder.empty() && (scripted || options.listRoses)) {
    return Error{
        "--proof makes its own input, shots and log: it takes only --content and "
        "--screen (see --help)"};
  }
  const bool shots = !options.shotAt.empty() || options.shotEvery > 0;
  // Shots and a shots folder need each other, and each check names the missing half.
  if (shots && options.shotsFolder.empty()) {
    return Error{"--shot-at and --shot-every need --shots DIR"};
  }
  if (!shots && !options.shotsFolder.empty()) {
    return Error{"--shots needs --shot-at or --shot-every"};
  }
  // until / shotEvery is the count ShotTimes will make: until 120000 with shot-every 1000 gives
  // 120 shots, at 1000 up to 120000.
  if (options.shotEvery > 0 &&
      options.until / options.shotEvery > static_cast<Millis>(kMostShots)) {
    return Error{"--shot-every: expected at most " + std::to_string(kMostShots) +
                 " shots up to --until " + std::to_string(options.until) + ", found " +
                 std::to_string(options.until / options.shotEvery)};
  }
  return std::nullopt;
}

}  // namespace

rh::sys::Result<PreviewOptions> ParsePreviewOptions(std::span<const std::string> arguments) {
  // Built once, at the first call.
  static const std::vector<rh::sys::ProgramOption> table = OptionTable();
  rh::sys::Result<rh::sys::CommandLine> line = rh::sys::ParseCommandLine(arguments, table);
  if (!line) return Error{line.Failure().message + " (see --help)"};
  PreviewOptions options;
  std::set<std::size_t> given;
  bool scripted = false;  // an option that only a scripted run takes
  // Only value options are tracked in `given`; --help, --version and --list-roses may repeat.
  for (const auto& [index, value] : line.Value().options) {
    if (index == kHelp) {
      options.help = true;
    } else if (index == kVersion) {
      options.version = true;
    } else if (index == kListRoses) {
      options.listRoses = true;
    } else {
      // Any index below kHelp is a value option, since OptionTable put them first.
      const ValueOption& option = kValueOptions[index];
      const std::string name = "--" + std::string(option.name);
      if (!given.insert(index).second) return Error{name + " given twice"};
      // --content, --screen and --proof are the only value options that don't count as scripted,
      // so --proof with any other value option, or with --list-roses, fails in CheckTogether.
      scripted = scripted ||
                 (option.name != "content" && option.name != "screen" && option.name != "proof");
      if (!option.set(options, value)) {
        return Error{name + ": expected " + option.expected + ", found " + Found(value)};
      }
    }
  }
  const std::vector<std::string>& operands = line.Value().operands;
  // A folder given both ways counts twice and fails, as do two operands.
  const std::size_t folders = operands.size() + (options.contentFolder.empty() ? 0 : 1);
  if (folders > 1) return Error{"one folder at most, by --content or as an argument (see --help)"};
  if (!operands.empty()) options.contentFolder = operands[0];
  if (std::optional<Error> error = CheckTogether(options, scripted)) return *error;
  return options;
}

std::vector<Millis> ShotTimes(const PreviewOptions& options) {
  std::vector<Millis> times;
  for (Millis t : options.shotAt) {
    // A --shot-at time past --until is dropped rather than refused.
    if (t <= options.until) times.push_back(t);
  }
  if (options.shotEvery > 0) {
    for (Millis t = options.shotEvery; t <= options.until; t += options.shotEvery) {
      times.push_back(t);
    }
  }
  // Sorting then removing neighbours drops times given twice: shot-at 500,3000 with shot-every
  // 1000 and until 2500 gives 500, 1000, 2000.
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace roseheart::preview
