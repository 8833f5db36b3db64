#include "platform/image/picture_cache.h"

#include <algorithm>
#include <string_view>

namespace rh::image {

namespace {

std::size_t HashBytes(std::span<const std::uint8_t> bytes) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::size_t PixelBytesOf(const Picture& picture) {
  std::size_t total = 0;
  for (const Frame& frame : picture.frames) total += frame.bitmap.ByteSize();
  return total;
}

}  // namespace

PictureCache::PictureCache(std::size_t maxEntries, std::size_t maxPixelBytes)
    : maxEntries_(maxEntries), maxPixelBytes_(maxPixelBytes) {}

std::shared_ptr<const Picture> PictureCache::Get(std::span<const std::uint8_t> bytes) {
  const std::size_t hash = HashBytes(bytes);
  {
    std::lock_guard lock(mutex_);
    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.hash == hash && std::ranges::equal(e.bytes, bytes);
    });
    if (hit != entries_.end()) {
      entries_.splice(entries_.begin(), entries_, hit);
      return hit->picture;
    }
  }
  // Decoding happens outside the lock, so that one large picture does not hold up the others.
  // Two threads decoding the same bytes at once both succeed; the second one is stored too and
  // the first leaves in time.
  sys::Result<Picture> decoded = Decode(bytes);
  if (!decoded) return nullptr;
  auto picture = std::make_shared<const Picture>(std::move(decoded).Value());
  const std::size_t pixelBytes = PixelBytesOf(*picture);
  std::lock_guard lock(mutex_);
  entries_.push_front({hash, {bytes.begin(), bytes.end()}, picture, pixelBytes});
  pixelBytes_ += pixelBytes;
  EvictBeyondBounds();
  return picture;
}

void PictureCache::EvictBeyondBounds() {
  // The newest entry always stays, even when it alone passes a bound.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || pixelBytes_ > maxPixelBytes_)) {
    pixelBytes_ -= entries_.back().pixelBytes;
    entries_.pop_back();
  }
}

std::size_t PictureCache::EntryCount() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t PictureCache::PixelBytes() const {
  std::lock_guard lock(mutex_);
  return pixelBytes_;
}

std::shared_ptr<const Picture> DecodeShared(std::span<const std::uint8_t> bytes) {
  static PictureCache cache(16, std::size_t{256} << 20);
  return cache.Get(bytes);
}

}  // namespace rh::image
