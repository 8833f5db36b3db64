/*
 * Tests AdviseHugePages and AllocateInHugePages against what the kernel reports through the
 * test-support helpers. Advice should cover only the huge pages lying wholly inside the given
 * area. Allocations should start on a huge-page boundary and be advised up to their last byte.
 * Both tests skip on a kernel that keeps no huge pages.
 */
#include "platform/sys/huge_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>

#include "tests/support/huge_page_advice.h"

namespace rh::sys {
namespace {

// Fresh, unwritten memory starting on a huge page boundary, unmapped at the end of the test.
class AlignedMapping {
 public:
  // One extra huge page means that, wherever mmap places the mapping, a boundary with `pages`
  // whole huge pages after it still lies inside.
  explicit AlignedMapping(std::size_t pages) : size_((pages + 1) * kHugePage) {
    base_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) ADD_FAILURE() << "mmap failed";
  }
  ~AlignedMapping() {
    if (base_ != MAP_FAILED) munmap(base_, size_);
  }
  AlignedMapping(const AlignedMapping&) = delete;
  AlignedMapping& operator=(const AlignedMapping&) = delete;

  // The byte `offset` bytes after the first huge page boundary in the mapping.
  char* At(std::size_t offset) const {
    const auto start = reinterpret_cast<std::uintptr_t>(base_);
    // Rounds up to the next multiple of kHugePage, which is correct only because the page size is
    // a power of two. For example, with 0x200000-byte pages, a base of 0x7f0000100000 rounds up to
    // 0x7f0000200000.
    return reinterpret_cast<char*>(((start + kHugePage - 1) & ~(kHugePage - 1)) + offset);
  }

 private:
  std::size_t size_;
  void* base_;
};

TEST(HugePagesTest, OnlyWholeHugePagesInsideTheAreaAreAdvised) {
  if (!test::KernelHasHugePages()) GTEST_SKIP() << "this kernel keeps no huge pages";
  struct Case {
    const char* what;
    std::size_t start, bytes;  // from a huge page boundary
    std::size_t advised[2];    // offsets that must carry the advice (0 for none)
    std::size_t unadvised[2];  // offsets that must not
  };
  constexpr std::size_t kPage = kHugePage;
  // The screen case's offsets hold for 2 MiB pages. The area from 100 to 100 + 8294400 = 8294500
  // takes in the second and third huge pages whole, but it ends before 4 * 2097152 = 8388608. The
  // last case spans half of two pages, so no page lies wholly inside and nothing is advised.
  const Case cases[] = {
      {"three whole pages", 0, 3 * kPage, {1, 3 * kPage - 1}, {3 * kPage, 3 * kPage}},
      {"a start past a boundary loses that page",
       4096,
       3 * kPage,
       {kPage, 3 * kPage - 1},
       {4096, 3 * kPage}},
      {"a screen-sized picture", 100, 1920 * 1080 * 4, {kPage, 3 * kPage - 1}, {100, 3 * kPage}},
      {"less than one page", 0, kPage - 1, {0, 0}, {0, kPage - 2}},
      {"a page's size across a boundary", kPage / 2, kPage, {0, 0}, {kPage / 2, kPage}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh mapping, so advice left by an earlier case cannot show up.
    AlignedMapping memory(5);
    AdviseHugePages(memory.At(c.start), c.bytes);
    for (std::size_t offset : c.advised) {
      // A 0 marks an unused slot in the advised list. The unadvised list has no such skip, so 0 is
      // really checked there, as in the 'less than one page' case.
      if (offset == 0) continue;
      EXPECT_TRUE(test::HugePagesAdvised(memory.At(offset))) << c.what << " @" << offset;
    }
    for (std::size_t offset : c.unadvised) {
      EXPECT_FALSE(test::HugePagesAdvised(memory.At(offset))) << c.what << " @" << offset;
    }
  }
}

TEST(HugePagesTest, AllocationsTakeWholeAdvisedHugePages) {
  if (!test::KernelHasHugePages()) GTEST_SKIP() << "this kernel keeps no huge pages";
  // The sizes are exactly one page, a screen picture, and one byte past three pages. Since the
  // last byte must be advised too, 3 * kHugePage + 1 needs a fourth whole page.
  for (const std::size_t bytes : {kHugePage, std::size_t{1920 * 1080 * 4}, 3 * kHugePage + 1}) {
    auto* memory = static_cast<char*>(AllocateInHugePages(bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kHugePage, 0u) << bytes;
    EXPECT_TRUE(test::HugePagesAdvised(memory)) << bytes;
    EXPECT_TRUE(test::HugePagesAdvised(memory + bytes - 1)) << bytes;
    FreeInHugePages(memory);
  }
}

}  // namespace
}  // namespace rh::sys
