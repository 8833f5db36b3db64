#include "platform/image/picture_cache.h"

#include <algorithm>

namespace rh::image {

namespace {

std::size_t PixelBytesOf(const Picture* picture) {
  std::size_t total = 0;
  if (picture == nullptr) return total;
  for (const Frame& frame : picture->frames) total += frame.bitmap.ByteSize();
  return total;
}

// Bytes up to this size are also known by their content: a button given the same small picture
// in another buffer keeps what it shows. Larger ones are known by identity alone, so that a
// lookup never reads through a large file.
constexpr std::size_t kComparedBytes = std::size_t{1} << 20;

bool SameBytes(const sys::Bytes& a, const sys::Bytes& b) {
  if (a.size() != b.size()) return false;
  if (a.Identity() == b.Identity() && a.data() == b.data()) return true;
  return a.size() <= kComparedBytes && a == b;
}

bool SameRequest(const sys::Bytes& a, const DecodeOptions& aOptions, const sys::Bytes& b,
                 const DecodeOptions& bOptions) {
  return aOptions.fit == bOptions.fit && aOptions.size == bOptions.size &&
         aOptions.firstFrameOnly == bOptions.firstFrameOnly && SameBytes(a, b);
}

}  // namespace

PictureCache::PictureCache(std::size_t maxEntries, std::size_t maxPixelBytes)
    : maxEntries_(maxEntries), maxPixelBytes_(maxPixelBytes) {}

std::shared_ptr<const Picture> PictureCache::Get(const sys::Bytes& bytes,
                                                 const DecodeOptions& options) {
  {
    std::lock_guard lock(mutex_);
    auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return SameRequest(e.bytes, e.options, bytes, options);
    });
    if (hit != entries_.end()) {
      entries_.splice(entries_.begin(), entries_, hit);
      return hit->picture;
    }
  }
  // Decoding happens outside the lock, so that one large picture does not hold up the others.
  // Two threads decoding the same bytes at once both succeed; the second one is stored too and
  // the first leaves in time.
  sys::Result<Picture> decoded = Decode(bytes, options);
  std::shared_ptr<const Picture> picture;
  if (decoded && !decoded.Value().frames.empty()) {
    picture = std::make_shared<const Picture>(std::move(decoded).Value());
  }
  const std::size_t pixelBytes = PixelBytesOf(picture.get());
  std::lock_guard lock(mutex_);
  entries_.push_front({bytes, options, picture, pixelBytes});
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

std::shared_ptr<const Picture> DecodeShared(const sys::Bytes& bytes, const DecodeOptions& options) {
  static PictureCache cache(16, std::size_t{256} << 20);
  return cache.Get(bytes, options);
}

}  // namespace rh::image
