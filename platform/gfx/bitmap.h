#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/sys/huge_pages.h"

namespace rh::gfx {

// Limits for any bitmap the program makes from outside data, checked before allocating.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// True when a bitmap of this size may be allocated (both sides 1..kMaxSide, area <= kMaxPixels).
bool SizeAllowed(int width, int height);

// Allocates like std::allocator, but leaves a value made without arguments uninitialised: a
// vector resized with it is not written before its owner writes it. Megabytes of pixels come in
// whole huge pages (see sys::AllocateInHugePages).
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  explicit UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  T* allocate(std::size_t n) {
    if (n < sys::kHugePage / sizeof(T)) return std::allocator<T>::allocate(n);
    if (n > std::allocator_traits<std::allocator<T>>::max_size(*this))
      throw std::bad_array_new_length();
    return static_cast<T*>(sys::AllocateInHugePages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n < sys::kHugePage / sizeof(T)) return std::allocator<T>::deallocate(p, n);
    sys::FreeInHugePages(p);
  }
};

// A 32-bit ARGB picture, rows top to bottom, no padding between rows.
class Bitmap {
 public:
  Bitmap() = default;
  // Nothing when the size is not allowed; every pixel starts as `fill`.
  static std::optional<Bitmap> Create(int width, int height, Pixel fill = kOpaque);
  // The same with the pixels left unset, for a caller that writes every one of them before any
  // is read (a decoder or a scaler): a big picture is then not written twice.
  static std::optional<Bitmap> CreateUnset(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Size GetSize() const { return {width_, height_}; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }

  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }
  std::size_t ByteSize() const { return pixels_.size() * sizeof(Pixel); }

  void Fill(Pixel p);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel, UninitialisedAllocator<Pixel>> pixels_;
};

}  // namespace rh::gfx
