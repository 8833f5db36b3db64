/*
 * Keeps huge-page advice to the whole 2 MiB pages inside an area. Allocation rounds the size up
 * and aligns the block to a huge page, so the advice covers all of it.
 */
#include "platform/sys/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace rh::sys {

void AdviseHugePages(void* data, std::size_t bytes) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // first rounds the start up to a huge-page boundary and end rounds the area's end down. For
  // example, 4 MiB at 0x1F0000 gives 0x200000 to 0x400000.
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (bytes < kHugePage || end <= first) return;
  // Only advice: where the kernel keeps no huge pages the call fails, and nothing changes.
  madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void* AllocateInHugePages(std::size_t bytes) {
  const std::size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  // Rounding up wraps past zero only for sizes within one huge page of the maximum, and the
  // smaller result detects that.
  if (whole < bytes) throw std::bad_alloc();
  void* memory = ::operator new (whole, std::align_val_t{kHugePage});
  AdviseHugePages(memory, whole);
  return memory;
}

void FreeInHugePages(void* memory) noexcept {
  ::operator delete (memory, std::align_val_t{kHugePage});
}

}  // namespace rh::sys
