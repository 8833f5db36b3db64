#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/sys/bytes.h"

namespace rh::sys {

// A GBK text that never changes, shared by its copies as Bytes are: a long text read from a file
// is held once, however many owners it has, and never copied from one to the next.
class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string text);  // NOLINT(google-explicit-constructor)
  SharedText(const char* text) : SharedText(std::string(text)) {}  // NOLINT(*-explicit-*)

  // The text of `bytes`: the bytes before the first zero byte, or all of them.
  static SharedText FromBytes(const Bytes& bytes);

  std::string_view View() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
  }
  bool empty() const { return bytes_.empty(); }
  std::size_t size() const { return bytes_.size(); }
  void swap(SharedText& other) noexcept { bytes_.swap(other.bytes_); }

  // Calls `visit` with the text in consecutive pieces, in order, until it returns false; each
  // piece ends just after a line feed or at the end of the text. A piece is about kPieceBytes long, or one whole line where a
  // line is longer. The pages of a mapped file that a piece took are let go once `visit` returns,
  // so a pass over a long text holds no more than about one piece of it in memory.
  template <typename Visit>
  void ForEachPiece(Visit visit) const {
    const std::string_view text = View();
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = PieceEnd(at);
      const bool more = visit(text.substr(at, end - at));
      bytes_.LetGo(at, end);
      if (!more) return;
      at = end;
    }
  }
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

  // The same text, whether shared or not.
  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.bytes_.Identity() == b.bytes_.Identity() ? a.size() == b.size()
                                                       : a.View() == b.View();
  }

 private:
  explicit SharedText(Bytes bytes) : bytes_(std::move(bytes)) {}
  std::size_t PieceEnd(std::size_t at) const;

  Bytes bytes_;
};

}  // namespace rh::sys
