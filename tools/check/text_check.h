#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/sys/shared_text.h"
#include "tools/check/content_check.h"

namespace roseheart::check {

// Warnings about a text file as the show reads it (up to its first zero byte): LF-only line
// ends, which the show does not take as line ends, and bytes that look like UTF-8.
void CheckTextFile(const std::string& file, const rh::sys::SharedText& text,
                   std::vector<Warning>& warnings);

// True when `text` holds at least one multi-byte UTF-8 sequence and nothing that is not UTF-8.
bool LooksLikeUtf8(std::string_view text);

// The message lines and their warnings: lines without "|", or with nothing after it, lines
// beyond the 30th that no rose shows, and roses without a line, which show the closing wish.
// `lines` are those the show keeps, `lineCount` how many the whole file has.
std::vector<MessageEntry> CheckMessages(const std::vector<std::string>& lines,
                                        std::size_t lineCount, std::vector<Warning>& warnings);

// True when the to-integer rule finds a digit where the number should start, after blanks and
// one sign; false when it gives 0 for want of one, as for "#FF0000" or "red".
bool StartsWithNumber(const std::string& gbk);

// Warnings about the subtitle as the subtitle label sets it on a screen of `screen` size: lines
// wider than the screen, which wrap onto more rows than the climb allows for, and rows below the
// label's bottom edge, which are never drawn.
void CheckSubtitleSize(const rh::sys::SharedText& gbk, rh::gfx::Size screen,
                       std::vector<Warning>& warnings);

}  // namespace roseheart::check
