// The first two bytes give the screen (1 to 256 pixels a side), the rest is an input script.
// What the reader accepts must lie on the screen, in time order within a day, and read the same
// when written out again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/common/input_script.h"

namespace {

using roseheart::tools::TimedInput;
using Kind = rh::backend::ScriptedInput::Kind;

// Writes one input back in script form: the time, the kind's word, then x and y. A key line
// carries no position and writes Esc for Escape and Enter for any other key.
std::string Line(const TimedInput& timed) {
  const auto& [at, input] = timed;
  const std::string where =
      " " + std::to_string(input.position.x) + " " + std::to_string(input.position.y);
  std::string line = std::to_string(at);
  switch (input.kind) {
    case Kind::Move:
      return line + " move" + where;
    case Kind::Press:
      return line + " press" + where;
    case Kind::Release:
      return line + " release" + where;
    case Kind::Click:
      return line + " click" + where;
    case Kind::DoubleClick:
      return line + " dblclick" + where;
    case Kind::RightClick:
      return line + " rclick" + where;
    case Kind::Key:
      return line + (input.key == rh::backend::Key::Escape ? " key Esc" : " key Enter");
  }
  // Reached only when kind holds a value outside the enumerators handled above.
  std::abort();
}

// Compares every field, including ones a line does not write (such as a key's position), so both
// parses must fill those the same way.
bool Same(const TimedInput& a, const TimedInput& b) {
  return a.first == b.first && a.second.kind == b.second.kind &&
         a.second.position == b.second.position && a.second.button == b.second.button &&
         a.second.key == b.second.key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Adding one keeps each side within 1 to 256: byte 0x00 gives 1 and 0xFF gives 256.
  const rh::gfx::Size screen{data[0] + 1, data[1] + 1};
  const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  auto parsed = roseheart::tools::ParseInputScript(text, screen);
  if (!parsed) return 0;
  const auto& inputs = parsed.Value();
  std::string written;
  rh::sys::Millis last = 0;
  for (const TimedInput& timed : inputs) {
    const auto& [at, input] = timed;
    // Since last starts at 0, times must never decrease and must stay within 0 to kLatestTime.
    if (at < last || at > roseheart::preview::kLatestTime) std::abort();
    last = at;
    const bool onScreen = input.position.x >= 0 && input.position.y >= 0 &&
                          input.position.x < screen.width && input.position.y < screen.height;
    // Key inputs are exempt because their line holds no position.
    if (input.kind != Kind::Key && !onScreen) std::abort();
    written += Line(timed) + "\n";
  }
  // The rewritten text is parsed with the same screen; it must give as many inputs, each equal by
  // Same to the first parse.
  auto again = roseheart::tools::ParseInputScript(written, screen);
  if (!again || again.Value().size() != inputs.size()) std::abort();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!Same(inputs[i], again.Value()[i])) std::abort();
  }
  return 0;
}
