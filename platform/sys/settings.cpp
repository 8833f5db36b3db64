/*
 * Looks up one value in an INI-style file. ReadSettingsItem cleans the three names and reads the
 * whole file through ReadFile. FindValue then walks the file line by line, tracking whether the
 * current section matches. Names compare through NamesMatch, which folds ASCII case but keeps GBK
 * trail bytes exact. The found value is trimmed, unquoted, and cut at a zero byte and to the
 * buffer size.
 */
#include "platform/sys/settings.h"

#include <optional>
#include <string_view>

#include "platform/sys/file_read.h"

namespace rh::sys {
namespace {

// Bytes of 0x80 and above are never dropped, whether char is signed or not, and a zero byte is
// kept.
std::string_view DropLeadingControls(std::string_view text) {
  while (!text.empty() && text.front() >= 1 && text.front() <= 32) text.remove_prefix(1);
  return text;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Names are GBK: the byte after a lead byte (0x81 or above) may look like an ASCII letter, and
// folding it would make two different characters equal.
bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (FoldAscii(x) != FoldAscii(y)) return false;
    // After a lead byte, the trail byte is compared exactly. For example, 0x81 'A' against 0x81
    // 'a' fails, though folding would make them equal. A lead byte standing last is only folded.
    if (x >= 0x81 && i + 1 < a.size()) {
      ++i;
      if (a[i] != b[i]) return false;
    }
  }
  return true;
}

std::string_view Unquoted(std::string_view value) {
  // Both ends must hold the same quote, so "'abc\"" keeps its quotes, and a single quote character
  // stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The value of `key` in `section`, or nothing when the file has no such key there.
std::optional<std::string_view> FindValue(std::string_view content, std::string_view section,
                                          std::string_view key) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark is skipped only at the very start of the file.
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());

  bool inSection = false;
  while (!content.empty()) {
    std::size_t end = content.find_first_of("\r\n");
    std::string_view line = TrimBlanks(content.substr(0, end));
    if (end == std::string_view::npos) {
      content = {};
    } else {
      // CR LF is consumed as one line end, so it yields no empty line between them. A lone CR or
      // LF ends a line by itself.
      bool crLf = content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
      content.remove_prefix(end + (crLf ? 2 : 1));
    }

    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Without ']', find gives npos and npos - 1 exceeds any length, so substr takes the rest of
      // the line after '['.
      std::string_view name = line.substr(1, line.find(']') - 1);
      inSection = NamesMatch(TrimBlanks(name), section);
      continue;
    }
    std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    // The first matching key returns at once, so a later duplicate, even in a repeated section, is
    // never reached.
    if (NamesMatch(TrimBlanks(line.substr(0, equals)), key)) return line.substr(equals + 1);
  }
  return std::nullopt;
}

}  // namespace

std::string ReadSettingsItem(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& defaultValue) {
  std::string_view fileName = DropLeadingControls(file);
  std::string_view sectionName = DropLeadingControls(section);
  std::string_view keyName = DropLeadingControls(key);
  if (fileName.empty() || sectionName.empty() || keyName.empty()) return {};

  // A failed read and an empty file both give empty bytes, so FindValue finds nothing and the
  // default is used.
  Bytes bytes = ReadFile(std::string(fileName));
  // content and the found value point into bytes, so they are copied into a std::string before
  // bytes goes out of scope.
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<std::string_view> found = FindValue(content, sectionName, keyName);

  std::string_view value = found ? Unquoted(TrimBlanks(*found)) : std::string_view(defaultValue);
  // The value is cut at a zero byte, then to 10239 bytes, leaving room for the terminating zero
  // counted in kSettingsBufferSize.
  value = value.substr(0, value.find('\0'));
  return std::string(value.substr(0, kSettingsBufferSize - 1));
}

}  // namespace rh::sys
