#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace rh::sys {

// Bytes that never change, shared by their copies: a copy costs nothing, so every component that
// is handed a picture file keeps its own copy of it without holding the file twice. The bytes of
// a large file are a read-only mapping of it (see ReadFile): only the pages that are read take
// memory, so a picture followed by a gigabyte of anything costs what the picture costs.
class Bytes {
 public:
  Bytes() = default;
  Bytes(std::vector<std::uint8_t> bytes);  // NOLINT(google-explicit-constructor)
  Bytes(std::initializer_list<std::uint8_t> bytes) : Bytes(std::vector<std::uint8_t>(bytes)) {}
  // `size` bytes at `data`, kept alive by `keeper` and released with it.
  Bytes(std::shared_ptr<const void> keeper, const std::uint8_t* data, std::size_t size)
      : keeper_(std::move(keeper)), data_(data), size_(size) {}
  // The same for a read-only mapping of a file at `data`, whose pages LetGo may drop.
  static Bytes Mapping(std::shared_ptr<const void> keeper, const std::uint8_t* data,
                       std::size_t size);

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const std::uint8_t* begin() const { return data_; }
  const std::uint8_t* end() const { return data_ + size_; }
  std::uint8_t operator[](std::size_t i) const { return data_[i]; }
  operator std::span<const std::uint8_t>() const {  // NOLINT(google-explicit-constructor)
    return {data_, size_};
  }

  // The same for copies of one another, and different for any other bytes alive at the same
  // time, whatever they hold: a key that costs nothing to compare, however large the bytes.
  const void* Identity() const { return keeper_.get(); }

  // The first `count` bytes (all of them when there are fewer), which keep these alive.
  Bytes First(std::size_t count) const;

  // Lets go of the memory that bytes `from` to `to` of a mapped file take, once they have been
  // read: their pages are read again from the file if they are touched again. A pass over a large
  // file that lets go behind it holds only the part it is reading. Nothing happens to bytes that
  // are not a mapping.
  void LetGo(std::size_t from, std::size_t to) const;

  void swap(Bytes& other) noexcept {
    std::swap(keeper_, other.keeper_);
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(mapped_, other.mapped_);
  }

  friend bool operator==(const Bytes& a, const Bytes& b) {
    return std::ranges::equal(std::span<const std::uint8_t>(a), std::span<const std::uint8_t>(b));
  }

 private:
  std::shared_ptr<const void> keeper_;
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

}  // namespace rh::sys
