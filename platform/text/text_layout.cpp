#include "platform/text/text_layout.h"

#include <algorithm>

namespace rh::text {
namespace {

constexpr char32_t kSpace = U' ';

bool IsLineEnd(char32_t c) {
  return c == U'\r' || c == U'\n';
}

// Characters that are set one by one, without spaces between words.
bool IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xE000 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// Punctuation that must not start a line, and punctuation that must not end one.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"!),.:;?]}\u00b7\u2019\u201d\u2026\u3001\u3002\u3009\u300b\u300d\u300f\u3011\u3015"
      U"\uff01\uff09\uff0c\uff0e\uff1a\uff1b\uff1f\uff3d\uff5d";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening =
      U"([{\u2018\u201c\u3008\u300a\u300c\u300e\u3010\u3014\uff08\uff3b\uff5b";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may end between `before` and `after`. Spaces stay at the end of the line that
// they follow, so a break comes after them.
bool CanBreakBetween(char32_t before, char32_t after) {
  if (after == kSpace) return false;
  if (before == kSpace) return true;
  if (!IsCjk(before) && !IsCjk(after)) return false;
  return !IsClosing(after) && !IsOpening(before);
}

class Wrapper {
 public:
  Wrapper(std::u32string_view text, std::span<const int> advances, int maxWidth,
          std::size_t maxLines)
      : text_(text), advances_(advances), maxWidth_(maxWidth), maxLines_(maxLines) {}

  std::vector<LineSpan> Run() {
    std::size_t start = 0;
    while (start <= text_.size() && lines_.size() < maxLines_) {
      std::size_t end = start;
      while (end < text_.size() && !IsLineEnd(text_[end])) ++end;
      WrapParagraph(start, end);
      if (end == text_.size()) break;
      bool crLf = text_[end] == U'\r' && end + 1 < text_.size() && text_[end + 1] == U'\n';
      start = end + (crLf ? 2 : 1);
    }
    return std::move(lines_);
  }

 private:
  void WrapParagraph(std::size_t begin, std::size_t end) {
    if (begin == end) {
      Emit(begin, begin);
      return;
    }
    std::size_t lineStart = begin;
    while (lineStart < end && lines_.size() < maxLines_) {
      std::size_t lineEnd = FitLine(lineStart, end);
      Emit(lineStart, lineEnd);
      lineStart = lineEnd;
      while (lineStart < end && text_[lineStart] == kSpace) ++lineStart;
    }
  }

  // Where the line that starts at `lineStart` ends, at most at `end`.
  std::size_t FitLine(std::size_t lineStart, std::size_t end) const {
    long long x = 0;
    std::size_t lastBreak = lineStart;
    for (std::size_t i = lineStart; i < end; ++i) {
      if (i > lineStart && CanBreakBetween(text_[i - 1], text_[i])) lastBreak = i;
      // Spaces hang past the right edge rather than start a line of their own.
      if (text_[i] != kSpace && i > lineStart && x + advances_[i] > maxWidth_) {
        return lastBreak > lineStart ? lastBreak : i;
      }
      x += advances_[i];
    }
    return end;
  }

  void Emit(std::size_t begin, std::size_t end) {
    std::size_t inkEnd = end;
    while (inkEnd > begin && text_[inkEnd - 1] == kSpace) --inkEnd;
    long long width = 0;
    for (std::size_t i = begin; i < inkEnd; ++i) width += advances_[i];
    lines_.push_back({begin, end, static_cast<int>(std::min<long long>(width, 1 << 30))});
  }

  std::u32string_view text_;
  std::span<const int> advances_;
  int maxWidth_;
  std::size_t maxLines_;
  std::vector<LineSpan> lines_;
};

}  // namespace

std::vector<LineSpan> WrapLines(std::u32string_view text, std::span<const int> advances,
                                int maxWidth, std::size_t maxLines) {
  if (advances.size() < text.size()) return {};
  return Wrapper(text, advances, maxWidth, maxLines).Run();
}

}  // namespace rh::text
