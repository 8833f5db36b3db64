#pragma once

#include <cstdint>
#include <string>

#include "platform/sys/bytes.h"

namespace rh::sys {

// The Linux path that a Windows-style `path` names: every `\` becomes `/`, and when that path
// does not exist, each component that is missing is looked up in its folder without regard to
// ASCII letter case, as Windows would. When nothing matches, the result is the path with forward
// slashes, which does not exist. Empty for an empty `path`.
std::string ResolvePath(const std::string& path);

// Makes ResolvePath take `alias`, and every path below it, from `folder` instead, for the rest of
// the run (both with `\` or `/`). A program shows a content folder of any name and place this way
// in the place where it would look for one. An empty `alias` ends the redirection.
void RedirectFolder(const std::string& alias, const std::string& folder);

// The whole file at ResolvePath(`path`). Empty when the name is empty, or the file is missing,
// unreadable, not a regular file (a folder, a device, a pipe) or empty. A read error part-way
// keeps what was read before it. A file of kMapFrom bytes or more is mapped, not read: its pages
// are read from the disk when they are first touched.
//
// FIXME: a mapped file that another program cuts short while the program runs ends the program with
// SIGBUS when a cut page is next touched. Only files far larger than any ordinary content are
// mapped, and a picture is decoded when it is handed over.
Bytes ReadFile(const std::string& path);
inline constexpr std::size_t kMapFrom = std::size_t{4} << 20;

}  // namespace rh::sys
