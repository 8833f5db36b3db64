#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/image/picture.h"

namespace rh::image {

// Decoded pictures by the content of their file bytes. Picture buttons are often given the same
// bytes again and again; a hit costs a hash and a compare of the bytes, no decode and no copy of
// pixels. The least recently used pictures leave once either bound is passed. Thread-safe.
class PictureCache {
 public:
  PictureCache(std::size_t maxEntries, std::size_t maxPixelBytes);

  // The decoded picture, shared; nullptr when the bytes hold no picture (not remembered, so a
  // broken file costs a decode each time it is given).
  std::shared_ptr<const Picture> Get(std::span<const std::uint8_t> bytes);

  std::size_t EntryCount() const;
  std::size_t PixelBytes() const;

 private:
  struct Entry {
    std::size_t hash;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<const Picture> picture;
    std::size_t pixelBytes;
  };

  void EvictBeyondBounds();

  const std::size_t maxEntries_;
  const std::size_t maxPixelBytes_;
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::size_t pixelBytes_ = 0;
};

// The program's one cache: at most 16 pictures or 256 MB of pixels.
std::shared_ptr<const Picture> DecodeShared(std::span<const std::uint8_t> bytes);

}  // namespace rh::image
