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

// What a text holds of UTF-8: whether all of it could be UTF-8, and whether it has a sequence of
// more than one byte.
struct Utf8Facts {
  bool valid = true;
  bool multiByte = false;
};

Utf8Facts Utf8Of(std::string_view text) {
  Utf8Facts facts;
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = Utf8SequenceLength(text, at);
    if (length == 0) return {false, facts.multiByte};
    facts.multiByte = true;
    at += length;
  }
  return facts;
}

// At most kReportedTextBytes of `gbk`, ending at the end of a character.
std::string Reported(std::string_view gbk) {
  std::size_t end = 0;
  while (end < gbk.size()) {
    const std::size_t next = end + (static_cast<unsigned char>(gbk[end]) >= 0x80 ? 2 : 1);
    if (next > kReportedTextBytes) break;
    end = next;
  }
  return std::string(gbk.substr(0, std::min(end, gbk.size())));
}

// Wide subtitle lines are named one by one up to this many; the rest are counted.
constexpr int kListedWideLines = 20;

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  const Utf8Facts facts = Utf8Of(text);
  return facts.valid && facts.multiByte;
}

void CheckTextFile(const std::string& file, const rh::sys::SharedText& text,
                   std::vector<Warning>& warnings) {
  // Read piece by piece: the text may be long. A piece ends at a line end, so no line, and no
  // UTF-8 sequence, is cut in two.
  int linesBefore = 0;
  int lfLine = 0;
  int firstHighLine = 0;
  Utf8Facts utf8;
  text.ForEachPiece([&](std::string_view piece) {
    for (std::size_t at = piece.find('\n'); lfLine == 0 && at != std::string_view::npos;
         at = piece.find('\n', at + 1)) {
      if (at == 0 || piece[at - 1] != '\r') lfLine = linesBefore + LineOf(piece, at);
    }
    if (utf8.valid) {
      const Utf8Facts facts = Utf8Of(piece);
      utf8 = {facts.valid, utf8.multiByte || facts.multiByte};
    }
    if (firstHighLine == 0) {
      auto high = std::find_if(piece.begin(), piece.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      if (high != piece.end()) firstHighLine = linesBefore + LineOf(piece, high - piece.begin());
    }
    linesBefore += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
    return true;
  });
  if (lfLine != 0) {
    warnings.push_back({file, lfLine, "lf-line-ends",
                        "line ends with LF alone: the show takes only CR LF as a line end"});
  }
  if (utf8.valid && utf8.multiByte) {
    warnings.push_back({file, firstHighLine, "utf8-text",
                        "the text looks like UTF-8, but the show reads GBK"});
  }
}

std::vector<MessageEntry> CheckMessages(const std::vector<std::string>& lines,
                                        std::size_t lineCount, std::vector<Warning>& warnings) {
  std::vector<MessageEntry> messages;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Only the message and the title are made: the line may be long.
    std::vector<std::string> fields = rh::sys::SplitText(line, "|", 2);
    MessageEntry entry;
    entry.line = static_cast<int>(i + 1);
    entry.fields = static_cast<int>(rh::sys::CountSplitElements(line, "|"));
    if (!fields.empty()) {
      entry.message = Reported(fields[0]);
      entry.messageBytes = fields[0].size();
    }
    if (fields.size() >= 2) {
      entry.title = Reported(fields[1]);
      entry.titleBytes = fields[1].size();
    }

    messages.push_back(entry);

    if (line.empty()) {
      warnings.push_back({kMessagesFile, entry.line, "empty-line",
                          "empty line: its rose shows an empty message without a title"});
    } else if (entry.fields == 1 && fields[0] == line) {
      warnings.push_back({kMessagesFile, entry.line, "no-separator",
                          "no \"|\" between message and title: the box has no title"});
    } else if (entry.fields < 2) {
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

void CheckSubtitleSize(const rh::sys::SharedText& gbk, rh::gfx::Size screen,
                       std::vector<Warning>& warnings) {
  if (gbk.empty()) return;
  const rh::text::FontRequest& font = SubtitleWindow().components.front().font;
  const std::string size = std::to_string(screen.width) + " x " + std::to_string(screen.height);
  int rows = 0;
  int rowHeight = 0;
  int line = 0;
  int wideLines = 0;
  // Piece by piece: each piece ends at a line end, so its paragraphs are the text's.
  gbk.ForEachPiece([&](std::string_view piece) {
    std::vector<std::string_view> paragraphs = rh::gui::SplitParagraphs(piece);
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
      if (lineRows > 1 && ++wideLines <= kListedWideLines) {
        warnings.push_back({kSubtitleFile, line, "subtitle-too-wide",
                            "the line is " + std::to_string(measured.width) +
                                " pixels wide, wider than the " + size +
                                " screen: it wraps onto " + std::to_string(lineRows) + " rows"});
      }
    }
    return true;
  });
  if (wideLines > kListedWideLines) {
    warnings.push_back({kSubtitleFile, 0, "subtitle-too-wide",
                        std::to_string(wideLines - kListedWideLines) +
                            " more lines are wider than the " + size + " screen"});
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
