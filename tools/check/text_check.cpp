#include "tools/check/text_check.h"

#include <algorithm>

#include "content/content_files.h"
#include "platform/sys/split_text.h"

namespace roseheart::check {
namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The 1-based line, counting LF line ends, that holds byte `at`.
int LineOf(std::string_view text, std::size_t at) {
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  bool multiByte = false;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return false;
    multiByte = true;
    at += length;
  }
  return multiByte;
}

void CheckTextFile(const std::string& file, std::string_view text, std::vector<Warning>& warnings) {
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    if (at == 0 || text[at - 1] != '\r') {
      warnings.push_back({file, LineOf(text, at), "lf-line-ends",
                          "line ends with LF alone: the show takes only CR LF as a line end"});
      break;
    }
  }
  if (LooksLikeUtf8(text)) {
    auto first = std::find_if(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    warnings.push_back({file, LineOf(text, first - text.begin()), "utf8-text",
                        "the text looks like UTF-8, but the show reads GBK"});
  }
}

std::vector<MessageEntry> CheckMessages(const std::vector<std::string>& lines,
                                        std::vector<Warning>& warnings) {
  std::vector<MessageEntry> messages;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::vector<std::string> fields = rh::sys::SplitText(line, "|");
    MessageEntry entry{static_cast<int>(i + 1), static_cast<int>(fields.size()), "", ""};
    if (!fields.empty()) entry.message = fields[0];
    if (fields.size() >= 2) entry.title = fields[1];
    messages.push_back(entry);

    if (line.empty()) {
      warnings.push_back({kMessagesFile, entry.line, "empty-line",
                          "empty line: its rose shows an empty message without a title"});
    } else if (fields.size() == 1 && fields[0] == line) {
      warnings.push_back({kMessagesFile, entry.line, "no-separator",
                          "no \"|\" between message and title: the box has no title"});
    } else if (fields.size() < 2) {
      warnings.push_back(
          {kMessagesFile, entry.line, "no-title", "nothing after \"|\": the box has no title"});
    }
  }
  return messages;
}

}  // namespace roseheart::check
