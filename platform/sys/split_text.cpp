/*
 * Splits GBK text at a separator, or counts the pieces, through one scanner, ScanElements, that
 * reports element bounds to a callback. LineCounter repeats the scanner's rules for CR LF one byte
 * at a time, so text given in pieces counts the same as whole text.
 */
#include "platform/sys/split_text.h"

namespace rh::sys {
namespace {

std::string_view UpToZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Calls `element(begin, end)` for each element, in order, until it returns false.
template <typename Element>
void ScanElements(std::string_view text, std::string_view separator, Element element) {
  std::string_view rest = UpToZero(text);
  std::string_view cut = UpToZero(separator);
  if (rest.empty()) return;
  if (cut.empty()) {
    element(0, rest.size());
    return;
  }
  std::size_t start = 0;
  std::size_t at = 0;
  // The loop runs while a whole separator still fits. The last bytes, too short for one, fall into
  // the final element.
  while (rest.size() - at >= cut.size()) {
    if (rest.compare(at, cut.size(), cut) == 0) {
      if (!element(start, at)) return;
      at += cut.size();
      start = at;
    } else if (static_cast<unsigned char>(rest[at]) >= 0x80) {
      // A lead byte standing last stops the scan, and it stays in the final element.
      if (at + 1 == rest.size()) break;
      // Skipping the trail byte keeps a separator byte inside a character from matching. For
      // example, 0x81 '|' with separator "|" stays one element.
      at += 2;
    } else {
      ++at;
    }
  }
  // start equals the size only after a separator at the very end, so "a|b|" gives "a" and "b".
  if (start < rest.size()) element(start, rest.size());
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, std::string_view separator,
                                   std::size_t maxElements) {
  std::vector<std::string> elements;
  if (maxElements == 0) return elements;
  ScanElements(text, separator, [&](std::size_t begin, std::size_t end) {
    elements.emplace_back(text.substr(begin, end - begin));
    // Returning false at the limit stops the scan before the next element is searched.
    return elements.size() < maxElements;
  });
  return elements;
}

std::size_t CountSplitElements(std::string_view text, std::string_view separator) {
  std::size_t count = 0;
  ScanElements(text, separator, [&](std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count;
}

void LineCounter::Add(std::string_view piece) {
  // The rules of ScanElements, one byte at a time, for the one separator CR LF.
  for (char c : piece) {
    // Once a zero byte is seen, ended_ stays set and every later piece is ignored, matching
    // UpToZero.
    if (ended_ || c == '\0') {
      ended_ = true;
      return;
    }
    if (trailNext_) {
      trailNext_ = false;
      continue;
    }
    // Only CR LF closes a line, so "a\rb" is one line.
    if (afterCr_ && c == '\n') {
      ++lineEnds_;
      lineOpen_ = false;
      afterCr_ = false;
      continue;
    }
    // A lead byte at the end of a piece carries trailNext_ into the next one, so a character split
    // across pieces is still skipped whole.
    lineOpen_ = true;
    afterCr_ = c == '\r';
    trailNext_ = static_cast<unsigned char>(c) >= 0x80;
  }
}

}  // namespace rh::sys
