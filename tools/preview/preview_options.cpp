#include "tools/preview/preview_options.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "tools/common/input_script.h"
#include "tools/common/parse_text.h"

namespace roseheart::preview {

using tools::Found;
using tools::kLatestTime;
using tools::ParseWholeNumber;

const char kPreviewUsage[] =
    "usage: roseheart-preview [options]\n"
    "Plays the show on a virtual screen with a virtual clock: no window opens, no sound plays.\n"
    "  --content DIR       the content folder (default: Default beside the program)\n"
    "  --screen WxH        the virtual screen (default 1920x1080)\n"
    "  --input FILE        scripted input, one event a line, '#' starts a comment:\n"
    "                        T move|click|dblclick|rclick|press|release X Y\n"
    "                        T key Esc|Enter          (T: virtual ms from the start)\n"
    "  --until MS          stop at this virtual time if the show has not ended (default 120000)\n"
    "  --shot-at T1,T2,... screenshots at these virtual times\n"
    "  --shot-every MS     screenshots at MS, 2*MS, ... up to --until\n"
    "  --shots DIR         where screenshots go, as shot-<T>.png (T in ms, 7 digits)\n"
    "  --log FILE          a JSON log of what happened, in time order\n"
    "No screenshot is taken after the show has ended.\n"
    "Exit status: 0 the run went as scripted (the show's own exit code is in the log),\n"
    "1 a screenshot or the log could not be written, 2 the arguments or the input file are\n"
    "wrong.\n";

namespace {

using rh::sys::Error;
using rh::sys::Millis;

bool SetText(std::string& field, std::string_view value) {
  field = value;
  return !value.empty();
}

bool SetMillis(Millis& field, std::string_view value, Millis least) {
  const std::optional<std::int64_t> millis = ParseWholeNumber(value, kLatestTime);
  if (!millis || *millis < least) return false;
  field = *millis;
  return true;
}

bool SetScreen(rh::gfx::Size& screen, std::string_view value) {
  const std::size_t x = value.find('x');
  if (x == std::string_view::npos) return false;
  const auto width = ParseWholeNumber(value.substr(0, x), kLargestScreenSide);
  const auto height = ParseWholeNumber(value.substr(x + 1), kLargestScreenSide);
  if (!width || !height || *width < 1 || *height < 1) return false;
  screen = {static_cast<int>(*width), static_cast<int>(*height)};
  return true;
}

bool SetShotTimes(std::vector<Millis>& times, std::string_view value) {
  times.clear();
  std::size_t at = 0;
  while (at <= value.size() && times.size() < kMostShots) {
    const std::size_t comma = std::min(value.find(',', at), value.size());
    const auto time = ParseWholeNumber(value.substr(at, comma - at), kLatestTime);
    if (!time) return false;
    times.push_back(*time);
    at = comma + 1;
  }
  return at > value.size();
}

// An option that takes a value: its name, what the value should be, and how it is kept.
struct ValueOption {
  std::string_view name;
  const char* expected;
  bool (*set)(PreviewOptions& options, std::string_view value);
};

const ValueOption kValueOptions[] = {
    {"--content", "a folder",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.contentFolder, v); }},
    {"--screen", "WxH with sides from 1 to 8192, e.g. 1920x1080",
     [](PreviewOptions& o, std::string_view v) { return SetScreen(o.screen, v); }},
    {"--input", "a file",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.inputFile, v); }},
    {"--until", "milliseconds up to 86400000",
     [](PreviewOptions& o, std::string_view v) { return SetMillis(o.until, v, 0); }},
    {"--shot-at", "up to 10000 times in milliseconds separated by commas, e.g. 500,2000",
     [](PreviewOptions& o, std::string_view v) { return SetShotTimes(o.shotAt, v); }},
    {"--shot-every", "milliseconds from 1 to 86400000",
     [](PreviewOptions& o, std::string_view v) { return SetMillis(o.shotEvery, v, 1); }},
    {"--shots", "a folder",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.shotsFolder, v); }},
    {"--log", "a file",
     [](PreviewOptions& o, std::string_view v) { return SetText(o.logFile, v); }},
};

const ValueOption* FindOption(std::string_view name) {
  for (const ValueOption& option : kValueOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// What only the options together can say is wrong.
std::optional<Error> CheckTogether(const PreviewOptions& options) {
  const bool shots = !options.shotAt.empty() || options.shotEvery > 0;
  if (shots && options.shotsFolder.empty()) {
    return Error{"--shot-at and --shot-every need --shots DIR"};
  }
  if (!shots && !options.shotsFolder.empty()) {
    return Error{"--shots needs --shot-at or --shot-every"};
  }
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
  PreviewOptions options;
  std::set<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const ValueOption* option = FindOption(name);
    if (option == nullptr) {
      const bool looksLikeOption = argument.starts_with("-");
      return Error{std::string(looksLikeOption ? "unknown option " : "unexpected argument ") +
                   Found(looksLikeOption ? name : argument) + " (see --help)"};
    }
    if (!given.insert(option->name).second) return Error{std::string(name) + " given twice"};
    // "--until --log x" lacks the value of --until rather than giving it as "--log".
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
      value = arguments[++i];
    }
    if (!option->set(options, value)) {
      return Error{std::string(name) + ": expected " + option->expected + ", found " +
                   Found(value)};
    }
  }
  if (std::optional<Error> error = CheckTogether(options)) return *error;
  return options;
}

std::vector<Millis> ShotTimes(const PreviewOptions& options) {
  std::vector<Millis> times;
  for (Millis t : options.shotAt) {
    if (t <= options.until) times.push_back(t);
  }
  if (options.shotEvery > 0) {
    for (Millis t = options.shotEvery; t <= options.until; t += options.shotEvery) {
      times.push_back(t);
    }
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

}  // namespace roseheart::preview
