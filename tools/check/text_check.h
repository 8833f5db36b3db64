#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/check/content_check.h"

namespace roseheart::check {

// Warnings about a text file as the show reads it (up to its first zero byte): LF-only line
// ends, which the show does not take as line ends, and bytes that look like UTF-8.
void CheckTextFile(const std::string& file, std::string_view text, std::vector<Warning>& warnings);

// True when `text` holds at least one multi-byte UTF-8 sequence and nothing that is not UTF-8.
bool LooksLikeUtf8(std::string_view text);

// The message lines and their warnings: lines without "|", or with nothing after it.
std::vector<MessageEntry> CheckMessages(const std::vector<std::string>& lines,
                                        std::vector<Warning>& warnings);

}  // namespace roseheart::check
