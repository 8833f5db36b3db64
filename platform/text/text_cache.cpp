/*
 * Keeps entries in a list, most recently used first, with a hash map from keys to list iterators.
 * Each map key views strings owned by its own list entry, so a map entry must be erased before its
 * node. Find moves a hit to the front; Insert replaces an equal key, adds the new entry in front,
 * then evicts from the back.
 */
#include "platform/text/text_cache.h"

#include <functional>

namespace rh::text {

std::size_t TextCache::KeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string_view>{}(k.face));
  // Height and boldness share one value; for example, 14 bold gives 29.
  mix(static_cast<std::size_t>(k.pixelHeight) * 2 + (k.bold ? 1 : 0));
  mix(static_cast<std::size_t>(k.layout));
  mix((static_cast<std::size_t>(static_cast<unsigned>(k.box.width)) << 32) ^
      static_cast<unsigned>(k.box.height));
  return h;
}

std::shared_ptr<const gfx::AlphaMask> TextCache::Find(const TextKey& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without invalidating iterators, so the index stays correct.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->mask;
}

void TextCache::Insert(const TextKey& key, std::shared_ptr<const gfx::AlphaMask> mask) {
  if (auto it = index_.find(key); it != index_.end()) {
    auto old = it->second;
    bytes_ -= old->bytes;
    index_.erase(it);  // first, while the key's views still point at live strings
    entries_.erase(old);
  }
  Entry& entry = entries_.emplace_front();
  entry.text = key.text;
  entry.face = key.face;
  entry.key = key;
  // The key is rebound to the entry's own copies, so it outlives the caller's strings.
  entry.key.text = entry.text;
  entry.key.face = entry.face;
  entry.bytes = entry.text.size() + entry.face.size() + (mask ? mask->coverage.size() : 0);
  entry.mask = std::move(mask);
  bytes_ += entry.bytes;
  index_.emplace(entry.key, entries_.begin());
  Evict();
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

void TextCache::Evict() {
  // The size check keeps the newest entry even when it alone passes the budget.
  while (bytes_ > budgetBytes_ && entries_.size() > 1) {
    Entry& oldest = entries_.back();
    bytes_ -= oldest.bytes;
    index_.erase(oldest.key);
    entries_.pop_back();
  }
}

}  // namespace rh::text
