#pragma once

#include <cstddef>

namespace rh::sys {

// The size of the pages that the functions below ask for.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Asks the kernel to back the whole huge pages that lie inside the `bytes` at `data` with huge
// pages, before anything is written there. Each first write to an ordinary page is a fault: a
// picture of a screen's size is two thousand of them on the way to the first frame, where huge
// pages take a handful. Areas holding no whole huge page, and kernels that keep none, are left
// as they are; the memory reads and writes the same either way.
void AdviseHugePages(void* data, std::size_t bytes);

// At least `bytes` of memory in whole huge pages, advised as above: nothing of it is left to
// ordinary pages. For megabytes that are written at once; freed with FreeInHugePages. Throws
// std::bad_alloc as operator new does.
void* AllocateInHugePages(std::size_t bytes);
void FreeInHugePages(void* memory) noexcept;

}  // namespace rh::sys
