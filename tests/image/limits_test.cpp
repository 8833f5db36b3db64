// Pictures whose headers claim more than the limits give no picture, and nothing big is
// allocated on the way: the largest single allocation made while decoding is recorded.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <png.h>

#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"

namespace {
std::atomic<std::size_t> largestAllocation{0};
}  // namespace

// The replacement pair below is matched; GCC cannot see that malloc and free pair up here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
void NoteAllocation(std::size_t size) {
  std::size_t seen = largestAllocation.load();
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
}
}  // namespace

void* operator new(std::size_t size) {
  NoteAllocation(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// Large pixel buffers are allocated aligned to huge pages.
void* operator new(std::size_t size, std::align_val_t alignment) {
  NoteAllocation(size);
  const auto align = static_cast<std::size_t>(alignment);
  if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace rh::image {
namespace {

constexpr std::size_t kBig = 16 << 20;

void Put32(fixtures::Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 24-bit BMP header claiming the given size, followed by a few bytes of pixels.
fixtures::Bytes BmpClaiming(std::int32_t width, std::int32_t height) {
  fixtures::Bytes b(54 + 64, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  b[26] = 1, b[28] = 24;
  return b;
}

// A small JPEG whose frame header is rewritten to claim the given size.
fixtures::Bytes JpegClaiming(int width, int height) {
  fixtures::Bytes b =
      fixtures::EncodeJpeg(*gfx::Bitmap::Create(8, 8), 90, fixtures::Subsampling::k444);
  for (std::size_t i = 0; i + 8 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = static_cast<std::uint8_t>(height >> 8),
            b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8), b[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return b;
}

fixtures::Bytes GifClaiming(int width, int height) {
  return {'G',
          'I',
          'F',
          '8',
          '9',
          'a',
          static_cast<std::uint8_t>(width),
          static_cast<std::uint8_t>(width >> 8),
          static_cast<std::uint8_t>(height),
          static_cast<std::uint8_t>(height >> 8),
          0x80,
          0,
          0,
          0,
          0,
          0,
          255,
          255,
          255,
          ';'};
}

struct LimitCase {
  const char* name;
  fixtures::Bytes bytes;
};

std::vector<LimitCase> Cases() {
  fixtures::PngSpec wide{gfx::kMaxSide + 1, 1, PNG_COLOR_TYPE_GRAY, 1};
  wide.rows.push_back(fixtures::Bytes((gfx::kMaxSide + 8) / 8, 0));
  return {
      {"bmp 20000 x 20000", BmpClaiming(20000, 20000)},
      {"bmp 16384 x 4097 (over the pixel limit)", BmpClaiming(16384, 4097)},
      {"bmp top-down 16384 x -16384", BmpClaiming(16384, -16384)},
      {"png 16385 x 1", fixtures::EncodePngSpec(wide)},
      {"jpeg 30000 x 30000", JpegClaiming(30000, 30000)},
      {"jpeg 16384 x 16384", JpegClaiming(16384, 16384)},
      {"gif 20000 x 1", GifClaiming(20000, 1)},
  };
}

TEST(LimitsTest, OversizedHeadersGiveNoPictureAndAllocateNothingBig) {
  for (const LimitCase& c : Cases()) {
    largestAllocation = 0;
    sys::Result<Picture> picture = Decode(c.bytes);
    ASSERT_FALSE(picture.Ok()) << c.name;
    EXPECT_EQ(picture.Failure().message.rfind("too large", 0), 0u)
        << c.name << ": " << picture.Failure().message;
    EXPECT_LT(largestAllocation.load(), kBig) << c.name;
  }
}

TEST(LimitsTest, TheLargestAllowedSideStillDecodes) {
  fixtures::PngSpec wide{gfx::kMaxSide, 1, PNG_COLOR_TYPE_GRAY, 1};
  wide.rows.push_back(fixtures::Bytes(gfx::kMaxSide / 8, 0xFF));
  sys::Result<Picture> picture = Decode(fixtures::EncodePngSpec(wide));
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  EXPECT_EQ(picture.Value().Width(), gfx::kMaxSide);
}

}  // namespace
}  // namespace rh::image
