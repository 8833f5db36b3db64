#include "platform/sys/bytes.h"

#include <sys/mman.h>
#include <unistd.h>

namespace rh::sys {

Bytes::Bytes(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return;
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  data_ = owned->data();
  size_ = owned->size();
  keeper_ = std::move(owned);
}

Bytes Bytes::Mapping(std::shared_ptr<const void> keeper, const std::uint8_t* data,
                     std::size_t size) {
  Bytes bytes(std::move(keeper), data, size);
  bytes.mapped_ = true;
  return bytes;
}

Bytes Bytes::First(std::size_t count) const {
  Bytes first = *this;
  first.size_ = std::min(count, size_);
  return first;
}

void Bytes::LetGo(std::size_t from, std::size_t to) const {
  if (!mapped_ || from >= to || to > size_) return;
  // Only whole pages: the one a neighbouring part shares stays.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(data_ + from) + page - 1) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(data_ + to) / page * page;
  // The mapping is private and never written, so its dropped pages come back from the file.
  if (begin < end) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace rh::sys
