#pragma once

#include <cstddef>
#include <string>

namespace rh::sys {

// Values are read into a buffer of this many bytes, the terminating zero included.
constexpr std::size_t kSettingsBufferSize = 10240;

// One item of a Windows profile settings file ("[Section]" lines, then "key=value" lines).
//
// Leading bytes 1 to 32 are dropped from `file`, `section` and `key`; if any of them is then
// empty, the result is empty. A file that cannot be read, or lacks the section or the key, gives
// `defaultValue`. Otherwise the result is the value with the blanks around it and one pair of
// enclosing '...' or "..." removed; a key with nothing after "=" gives the empty text, not the
// default. Whatever is returned is cut to kSettingsBufferSize - 1 bytes.
//
// How the file is read:
// - Lines end at CR LF, LF or CR. A UTF-8 byte-order mark at the start of the file is skipped.
// - Blanks (space, tab) around a line, a section name, a key and a value are ignored.
// - A line starting with ";" is a comment. "#" is not special: Windows does not treat it so.
// - "[name]" starts a section; text after "]" is ignored; without "]" the rest of the line is
//   the name. Lines before the first section belong to no section.
// - A line without "=" is ignored. A key line is split at its first "=".
// - Section and key names match without regard to ASCII letter case; the second byte of a GBK
//   character is always compared exactly.
// - The first matching key wins, also across repeated sections of the same name.
// - A value ends at a zero byte.
std::string ReadSettingsItem(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue);

}  // namespace rh::sys
