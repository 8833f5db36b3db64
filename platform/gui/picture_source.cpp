#include "platform/gui/picture_source.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

namespace rh::gui {
namespace {

// A few recent pictures by their bytes: the show hands the same two rose pictures to thirty
// buttons over and over. FIXME: use the image library's shared decode cache once it has one.
struct CachedPicture {
  std::vector<std::uint8_t> bytes;
  std::optional<gfx::Size> atLeast;
  std::shared_ptr<const image::Picture> picture;
};

constexpr std::size_t kCachedPictures = 8;

std::mutex gCacheMutex;
std::list<CachedPicture> gCache;

bool SameRequest(const CachedPicture& entry, std::span<const std::uint8_t> bytes,
                 std::optional<gfx::Size> atLeast) {
  return entry.atLeast == atLeast && entry.bytes.size() == bytes.size() &&
         std::equal(bytes.begin(), bytes.end(), entry.bytes.begin());
}

}  // namespace

std::shared_ptr<const image::Picture> LoadPicture(std::span<const std::uint8_t> bytes,
                                                  std::optional<gfx::Size> atLeast) {
  if (bytes.empty()) return nullptr;
  std::lock_guard lock(gCacheMutex);
  for (auto it = gCache.begin(); it != gCache.end(); ++it) {
    if (SameRequest(*it, bytes, atLeast)) {
      gCache.splice(gCache.begin(), gCache, it);
      return gCache.front().picture;
    }
  }
  image::DecodeOptions options;
  options.atLeast = atLeast;
  auto decoded = image::Decode(bytes, options);
  std::shared_ptr<const image::Picture> picture;
  if (decoded && !decoded.Value().frames.empty()) {
    picture = std::make_shared<const image::Picture>(std::move(decoded).Value());
  }
  gCache.push_front({{bytes.begin(), bytes.end()}, atLeast, picture});
  if (gCache.size() > kCachedPictures) gCache.pop_back();
  return picture;
}

}  // namespace rh::gui
