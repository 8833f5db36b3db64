#include "platform/sys/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rh::sys {

void AdviseHugePages(void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (bytes < kHugePage || end <= first) return;
  // Only advice: where the kernel keeps no huge pages the call fails, and nothing changes.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace rh::sys
