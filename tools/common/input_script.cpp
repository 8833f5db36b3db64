/*
 * Parses a text script of timed input events into (time, ScriptedInput) pairs. LoadInputScript
 * reads the file and passes its bytes to ParseInputScript. ParseInputScript cuts each line at '#',
 * splits it into words, and gives ParseLine every line that has words, together with the previous
 * event's time as the earliest allowed. ParseLine checks the time, sends the event name through
 * ParseEvent to ParseKey or the kPointerEvents table, and uses WordsOf to refuse trailing words.
 * The first failure stops parsing and comes back with its line number.
 */
#include "tools/common/input_script.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/common/parse_text.h"

namespace roseheart::tools {
namespace {

using rh::backend::Key;
using rh::backend::ScriptedInput;
using rh::gfx::Point;
using rh::sys::Error;
using rh::sys::Millis;

// The event list shown in error messages; it names the same events as kPointerEvents plus "key".
constexpr char kEvents[] = "move, click, dblclick, rclick, press, release or key";
// Caps the parsed number before the screen check, so the later cast to int cannot overflow.
constexpr std::int64_t kLargestCoordinate = 1'000'000;

struct PointerEvent {
  std::string_view name;
  ScriptedInput (*make)(Point);
};

// Every event in this table takes X Y, which is why WordsOf counts three words for any of them.
const PointerEvent kPointerEvents[] = {
    {"move", ScriptedInput::MoveTo},
    {"click", ScriptedInput::ClickAt},
    {"dblclick", ScriptedInput::DoubleClickAt},
    {"rclick", ScriptedInput::RightClickAt},
    {"press", [](Point p) { return ScriptedInput::PressAt(p); }},
    {"release", [](Point p) { return ScriptedInput::ReleaseAt(p); }},
};

using Words = std::vector<std::string_view>;

// The words from `first` on, joined by single spaces.
std::string Joined(const Words& words, std::size_t first, std::size_t end) {
  std::string text;
  // Clamping to the word count lets callers pass an end beyond the words. Joined(words, 2, 4) on a
  // three-word line joins only words[2].
  for (std::size_t i = first; i < std::min(end, words.size()); ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

std::string Rest(const Words& words, std::size_t first) {
  return Joined(words, first, words.size());
}

rh::sys::Result<Point> ParsePosition(const Words& words, std::string_view event,
                                     rh::gfx::Size screen) {
  std::optional<std::int64_t> x, y;
  // Both parts are parsed only when the line has time, event, X and Y. A shorter line leaves them
  // empty and takes the error path.
  if (words.size() >= 4) {
    x = ParseWholeNumber(words[2], kLargestCoordinate);
    y = ParseWholeNumber(words[3], kLargestCoordinate);
  }
  if (!x || !y) {
    return Error{"expected X Y after \"" + std::string(event) + "\", found " +
                 Found(Rest(words, 2))};
  }
  // A sign never gets this far, because ParseWholeNumber refuses one. The bound is exclusive: on
  // 1920x1080, X 1919 passes and X 1920 fails.
  if (*x >= screen.width || *y >= screen.height) {
    return Error{"expected X Y on the " + std::to_string(screen.width) + "x" +
                 std::to_string(screen.height) + " screen, found " + Found(Joined(words, 2, 4))};
  }
  return Point{static_cast<int>(*x), static_cast<int>(*y)};
}

rh::sys::Result<ScriptedInput> ParseKey(const Words& words) {
  // A missing key name becomes an empty view, which Found shows as "nothing".
  const std::string_view name = words.size() > 2 ? words[2] : std::string_view();
  if (name == "Esc") return ScriptedInput::KeyPress(Key::Escape);
  if (name == "Enter") return ScriptedInput::KeyPress(Key::Enter);
  return Error{"expected Esc or Enter after \"key\", found " + Found(name)};
}

// How many words an event takes, its own name included; 0 for a name that is no event.
std::size_t WordsOf(std::string_view event) {
  if (event == "key") return 2;
  for (const PointerEvent& pointer : kPointerEvents) {
    if (event == pointer.name) return 3;
  }
  return 0;
}

// The event of a line with words after the time.
rh::sys::Result<ScriptedInput> ParseEvent(const Words& words, rh::gfx::Size screen) {
  // words[1] exists here because ParseLine checks for at least two words first.
  const std::string_view event = words[1];
  if (event == "key") return ParseKey(words);
  for (const PointerEvent& pointer : kPointerEvents) {
    if (event != pointer.name) continue;
    rh::sys::Result<Point> position = ParsePosition(words, event, screen);
    if (!position) return position.Failure();
    return pointer.make(position.Value());
  }
  return Error{std::string("expected an event: ") + kEvents + ", found " + Found(event)};
}

rh::sys::Result<TimedInput> ParseLine(const Words& words, rh::gfx::Size screen, Millis earliest) {
  const std::optional<std::int64_t> time = ParseWholeNumber(words[0], kLatestTime);
  if (!time) {
    return Error{"expected a time in milliseconds up to " + std::to_string(kLatestTime) +
                 ", found " + Found(words[0])};
  }
  // Equal times are allowed: 500 after 500 passes, while 499 after 500 fails.
  if (*time < earliest) {
    return Error{"expected a time from " + std::to_string(earliest) +
                 " on (times never go back), found " + Found(words[0])};
  }
  if (words.size() < 2) {
    return Error{std::string("expected an event after the time: ") + kEvents + ", found nothing"};
  }
  rh::sys::Result<ScriptedInput> input = ParseEvent(words, screen);
  if (!input) return input.Failure();
  // Counts the time plus the event's words. On "100 click 5 6 7" used is 4, so "7" is reported
  // after "click 5 6". ParseEvent succeeded, so WordsOf is not 0 here.
  const std::size_t used = 1 + WordsOf(words[1]);
  if (words.size() > used) {
    return Error{"expected the end of the line after \"" + Joined(words, 1, used) + "\", found " +
                 Found(Rest(words, used))};
  }
  return TimedInput{*time, input.Value()};
}

}  // namespace

rh::sys::Result<std::vector<TimedInput>> ParseInputScript(std::string_view text,
                                                          rh::gfx::Size screen) {
  std::vector<TimedInput> inputs;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without '\n' makes find return npos, which is clamped to the text's size. A
    // trailing '\n' adds no empty line, because at then reaches the size.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const Words words = SplitWords(line.substr(0, line.find('#')));
    if (words.empty()) continue;
    rh::sys::Result<TimedInput> input =
        ParseLine(words, screen, inputs.empty() ? 0 : inputs.back().first);
    if (!input) {
      // lineNumber counts blank and comment lines as well, so it matches the file's own numbering.
      return Error{"line " + std::to_string(lineNumber) + ": " + input.Failure().message};
    }
    inputs.push_back(input.Value());
  }
  return inputs;
}

rh::sys::Result<std::vector<TimedInput>> LoadInputScript(const std::string& path,
                                                         rh::gfx::Size screen) {
  // One message covers a missing path, a folder and a failed read.
  const Error unreadable{"--input: cannot read the file " + Quoted(path)};
  // A folder opens, but reading it throws.
  std::error_code error;
  // The error_code overload reports failure through error instead of throwing, and returns false
  // for a missing path.
  if (!std::filesystem::is_regular_file(path, error)) return unreadable;
  std::ifstream file(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The stream is checked after reading, since a failed read sets badbit.
  if (!file.is_open() || file.bad()) return unreadable;
  rh::sys::Result<std::vector<TimedInput>> inputs = ParseInputScript(text, screen);
  // The failure already begins "line N:", so the path goes in front of it.
  if (!inputs) return Error{path + " " + inputs.Failure().message};
  return inputs;
}

}  // namespace roseheart::tools
