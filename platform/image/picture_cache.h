#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "platform/image/picture.h"
#include "platform/sys/bytes.h"

namespace rh::image {

// Decoded pictures by the bytes they come from and the options they were decoded with. Buttons
// are handed copies of the same picture's bytes again and again; a hit costs a comparison of
// identities (or, for small bytes, of their content), and no decode and no copy of pixels. Bytes
// without a picture are remembered too, so that they are not decoded again. The least recently used
// pictures leave once either bound is passed. Thread-safe.
class PictureCache {
 public:
  PictureCache(std::size_t maxEntries, std::size_t maxPixelBytes);

  // The decoded picture, shared; nullptr when the bytes hold no picture.
  std::shared_ptr<const Picture> Get(const sys::Bytes& bytes, const DecodeOptions& options = {});

  std::size_t EntryCount() const;
  std::size_t PixelBytes() const;

 private:
  struct Entry {
    sys::Bytes bytes;  // held, so that no other bytes can take their identity
    DecodeOptions options;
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
std::shared_ptr<const Picture> DecodeShared(const sys::Bytes& bytes,
                                            const DecodeOptions& options = {});

}  // namespace rh::image
