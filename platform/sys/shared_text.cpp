/*
 * Builds SharedText values over Bytes and chooses where ForEachPiece cuts them. FromBytes uses
 * that piece walk to find the first zero byte.
 */
#include "platform/sys/shared_text.h"

#include <memory>

namespace rh::sys {

SharedText::SharedText(std::string text) {
  // An empty text keeps the default Bytes and allocates nothing.
  if (text.empty()) return;
  auto owned = std::make_shared<const std::string>(std::move(text));
  const auto* data = reinterpret_cast<const std::uint8_t*>(owned->data());
  const std::size_t size = owned->size();
  bytes_ = Bytes(std::move(owned), data, size);
}

SharedText SharedText::FromBytes(const Bytes& bytes) {
  // Looked for piece by piece, so that finding the end of a long mapped text does not keep it.
  SharedText whole(bytes);
  // length counts the bytes before the first zero; for example, "ab\0c" gives 2.
  std::size_t length = 0;
  whole.ForEachPiece([&](std::string_view piece) {
    const std::size_t zero = piece.find('\0');
    // min turns npos into the piece size. A piece without a zero adds all its bytes and returns
    // true to go on, while the first zero ends the walk.
    length += std::min(zero, piece.size());
    return zero == std::string_view::npos;
  });
  return SharedText(bytes.First(length));
}

std::size_t SharedText::PieceEnd(std::size_t at) const {
  const std::string_view text = View();
  // A remainder of at most kPieceBytes (1 MiB) is the last piece. ForEachPiece keeps at below the
  // size.
  if (text.size() - at <= kPieceBytes) return text.size();
  const std::size_t lastFeed = text.substr(at, kPieceBytes).rfind('\n');
  // The cut goes after the last LF in the next 1 MiB. If that window holds no LF, the piece runs
  // past the next LF beyond it or to the end, so a line is never split.
  if (lastFeed != std::string_view::npos) return at + lastFeed + 1;
  const std::size_t nextFeed = text.find('\n', at + kPieceBytes);
  return nextFeed == std::string_view::npos ? text.size() : nextFeed + 1;
}

}  // namespace rh::sys
