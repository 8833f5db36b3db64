#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/shared_text.h"

namespace roseheart {

// The run directory followed directly by `relativePath`, which begins with a backslash:
// ContentPath("\\Default\\1111.jpg").
std::string ContentPath(const std::string& relativePath);

// Reads the content folder ContentPath("\\Default") into the show state: the three pictures, the
// subtitle, the name, the text colour, the message lines and the three delays, in that order,
// each field replaced whole. Missing or unreadable content gives empty or default values.
void LoadShowContent();

// The same reads from `folder` (a path as the file service takes it) in place of the content
// folder beside the program. The check tool reads a folder this way, exactly as the show does.
void LoadShowContentFrom(const std::string& folder);

// The number of lines of `text` split at CR LF: "a\r\nb\r\n" has 2, "\r\n" has 1, "" has 0.
std::int32_t CountLines(const rh::sys::SharedText& text);

}  // namespace roseheart
