#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/alpha_mask.h"
#include "platform/gfx/geometry.h"
#include "platform/text/font_request.h"
#include "platform/text/layout.h"

namespace rh::text {

// What a rendered text depends on, as views into the caller's or the cache's own strings.
struct TextKey {
  std::string_view text;
  std::string_view face;
  int pixelHeight = 0;
  bool bold = false;
  Layout layout = Layout::SingleLineCentred;
  gfx::Size box;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

// Rendered texts, the least recently used dropped first once their masks together pass a byte
// budget. The newest entry is always kept, however large. A mask handed out stays valid after it
// has been dropped, as the caller shares it. Not thread-safe: the owner serialises the calls.
class TextCache {
 public:
  explicit TextCache(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The mask stored under `key`, made the most recently used; nullptr when there is none.
  std::shared_ptr<const gfx::AlphaMask> Find(const TextKey& key);
  void Insert(const TextKey& key, std::shared_ptr<const gfx::AlphaMask> mask);
  void Clear();

  std::size_t Count() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string text;
    std::string face;
    TextKey key;  // views into the two strings above
    std::shared_ptr<const gfx::AlphaMask> mask;
    std::size_t bytes = 0;
  };
  struct KeyHash {
    std::size_t operator()(const TextKey& k) const;
  };

  void Evict();

  std::size_t budgetBytes_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first; nodes never move
  std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace rh::text
