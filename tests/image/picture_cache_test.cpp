#include <gtest/gtest.h>

#include <thread>

#include "platform/image/picture_cache.h"
#include "platform/image/png_writer.h"

namespace rh::image {
namespace {

// A PNG of a single colour; different colours give different bytes.
sys::Bytes Png(gfx::Pixel colour, int side = 4) {
  return EncodePng(*gfx::Bitmap::Create(side, side, colour));
}

TEST(PictureCacheTest, EqualBytesShareOneDecodedPicturePerRequest) {
  PictureCache cache(8, 1 << 20);
  const sys::Bytes a = Png(0xFFFF0000);
  const sys::Bytes copy = a;  // shares the bytes: a hit, whatever their size
  std::shared_ptr<const Picture> first = cache.Get(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(copy), first);
  EXPECT_EQ(cache.Get(Png(0xFFFF0000)), first);  // small bytes: the same content is a hit too
  EXPECT_NE(cache.Get(Png(0xFF00FF00)), first);
  // The same bytes asked for another part are another picture.
  std::shared_ptr<const Picture> corner = cache.Get(a, {DecodeOptions::Fit::CroppedTo, {2, 3}});
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->frames[0].bitmap.GetSize(), (gfx::Size{2, 3}));
  EXPECT_EQ(cache.Get(copy, {DecodeOptions::Fit::CroppedTo, {2, 3}}), corner);
  EXPECT_EQ(cache.EntryCount(), 3u);
  EXPECT_EQ(first->frames[0].bitmap.At(0, 0), 0xFFFF0000u);
}

TEST(PictureCacheTest, BytesWithoutAPictureGiveNothingAndAreDecodedOnce) {
  PictureCache cache(4, 1 << 20);
  const sys::Bytes junk{1, 2, 3};
  EXPECT_EQ(cache.Get(junk), nullptr);
  EXPECT_EQ(cache.Get(junk), nullptr);
  EXPECT_EQ(cache.EntryCount(), 1u);
  EXPECT_EQ(cache.PixelBytes(), 0u);
}

TEST(PictureCacheTest, LeastRecentlyUsedLeavesFirst) {
  PictureCache cache(2, 1 << 20);
  const auto red = Png(0xFFFF0000), green = Png(0xFF00FF00), blue = Png(0xFF0000FF);
  std::shared_ptr<const Picture> redPicture = cache.Get(red);
  std::shared_ptr<const Picture> greenPicture = cache.Get(green);
  EXPECT_EQ(cache.Get(red), redPicture);  // red is now the most recent
  cache.Get(blue);                        // so green leaves
  EXPECT_EQ(cache.EntryCount(), 2u);
  EXPECT_EQ(cache.Get(red), redPicture);
  EXPECT_NE(cache.Get(green), greenPicture);
}

TEST(PictureCacheTest, PixelBytesAreBounded) {
  // Two 16x16 pictures (1 KiB of pixels each) do not fit in 1.5 KiB.
  PictureCache cache(16, 1536);
  cache.Get(Png(0xFFFF0000, 16));
  cache.Get(Png(0xFF00FF00, 16));
  EXPECT_EQ(cache.EntryCount(), 1u);
  EXPECT_EQ(cache.PixelBytes(), 1024u);
}

TEST(PictureCacheTest, ManyThreadsGetTheSamePicture) {
  const auto rose = Png(0xFFFF00FF, 32);
  std::shared_ptr<const Picture> shared = DecodeShared(rose);
  ASSERT_NE(shared, nullptr);
  std::vector<std::thread> threads;
  std::atomic<int> same{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i) same += DecodeShared(rose) == shared ? 1 : 0;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(same.load(), 400);
}

}  // namespace
}  // namespace rh::image
