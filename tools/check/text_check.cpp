#include "tools/check/text_check.h"

#include <algorithm>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "content/heart_layout.h"
#include "platform/gui/text_measure.h"
#include "platform/sys/split_text.h"
#include "platform/text/gbk.h"
#include "windows/subtitle_window.h"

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
                                        std::size_t lineCount, std::vector<Warning>& warnings) {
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
  const int roses = static_cast<int>(kHeartX.size());
  const auto count = static_cast<long long>(lineCount);
  if (count > roses) {
    warnings.push_back({kMessagesFile, roses + 1, "unused-lines",
                        "lines " + std::to_string(roses + 1) + " to " + std::to_string(count) +
                            " belong to no rose: the show never shows them"});
  } else if (count < roses) {
    warnings.push_back({kMessagesFile, 0, "closing-wish",
                        std::to_string(count) + (count == 1 ? " line" : " lines") + ": roses " +
                            std::to_string(count + 1) + " to " + std::to_string(roses) +
                            " show the closing wish \"" + rh::text::GbkToUtf8(kClosingWish) +
                            "\" instead of a message"});
  }
  return messages;
}

bool StartsWithNumber(const std::string& gbk) {
  // The to-integer rule reads full-width digits, signs and spaces as their ASCII forms.
  std::string ascii;
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    auto b = static_cast<unsigned char>(gbk[i]);
    auto next = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
    if (b == 0xA3 && next >= 0xA1 && next <= 0xFE) {
      ascii += static_cast<char>(next - 0x80);
      ++i;
    } else if (b == 0xA1 && next == 0xA1) {
      ascii += ' ';
      ++i;
    } else {
      ascii += static_cast<char>(b);
    }
  }
  std::size_t at = ascii.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string::npos) return false;
  if (ascii[at] == '+' || ascii[at] == '-') ++at;
  return at < ascii.size() && ascii[at] >= '0' && ascii[at] <= '9';
}

void CheckSubtitleSize(const std::string& gbk, rh::gfx::Size screen,
                       std::vector<Warning>& warnings) {
  if (gbk.empty()) return;
  const rh::text::FontRequest& font = SubtitleWindow().components.front().font;
  const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
  int rows = 0;
  int rowHeight = 0;
  int line = 0;
  std::vector<std::string_view> paragraphs = rh::gui::SplitParagraphs(gbk);
  // After the last line end the label has only an empty row, which shows nothing.
  if (paragraphs.back().empty()) paragraphs.pop_back();
  for (std::string_view paragraph : paragraphs) {
    ++line;
    const rh::text::LineMeasure measured = rh::text::MeasureText(paragraph, font);
    rowHeight = std::max(rowHeight, measured.height);
    // At least one row for each line; a wider line wraps onto about as many as it is screens
    // wide.
    const int lineRows = std::max(1, (measured.width + screen.width - 1) / screen.width);
    rows += lineRows;
    if (lineRows > 1) {
      warnings.push_back({kSubtitleFile, line, "subtitle-too-wide",
                          "the line is " + std::to_string(measured.width) +
                              " pixels wide, wider than the " + size + " screen: it wraps onto " +
                              std::to_string(lineRows) + " rows"});
    }
  }
  const int height = rows * rowHeight;
  const int allowed = CountLines(gbk) * 21;  // the climb's allowance per line
  if (height > screen.height) {
    warnings.push_back({kSubtitleFile, 0, "subtitle-cut",
                        "the subtitle takes " + std::to_string(height) + " pixels on a " + size +
                            " screen: the rows below " + std::to_string(screen.height) +
                            " pixels are never shown"});
  }
  if (height > allowed) {
    warnings.push_back({kSubtitleFile, 0, "subtitle-vanishes",
                        "the subtitle takes " + std::to_string(height) + " pixels on a " + size +
                            " screen, but the climb allows 21 for each of its CR LF lines (" +
                            std::to_string(allowed) +
                            "): its last rows vanish mid-screen when the climb ends"});
  }
}

}  // namespace roseheart::check
