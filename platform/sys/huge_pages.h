#pragma once

#include <cstddef>

namespace rh::sys {

// The size of the pages that AdviseHugePages asks for.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Asks the kernel to back the whole huge pages that lie inside the `bytes` at `data` with huge
// pages, before anything is written there. Each first write to an ordinary page is a fault: a
// picture of a screen's size is two thousand of them on the way to the first frame, where huge
// pages take a handful. Areas holding no whole huge page, and kernels that keep none, are left
// as they are; the memory reads and writes the same either way.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace rh::sys
