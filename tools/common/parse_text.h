#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roseheart::tools {

// The whole number that `text` spells in decimal digits, with no sign and nothing else; nothing
// when it spells none or one above `max`.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t max);

// The words of `text`, split at spaces, tabs and carriage returns.
std::vector<std::string_view> SplitWords(std::string_view text);

// The text in double quotes, as an error line names a file or folder.
std::string Quoted(std::string_view text);

// How an error line shows what it found instead: the text in double quotes, control bytes as
// \xNN and cut short when long; or "nothing".
std::string Found(std::string_view text);

}  // namespace roseheart::tools
