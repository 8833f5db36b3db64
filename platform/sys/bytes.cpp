#include "platform/sys/bytes.h"

namespace rh::sys {

Bytes::Bytes(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return;
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  data_ = owned->data();
  size_ = owned->size();
  keeper_ = std::move(owned);
}

}  // namespace rh::sys
