#include "platform/gfx/scale.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rh::gfx {

namespace {

// Weights are fixed-point fractions; the weights of one output pixel add up to exactly kOne, so
// a constant picture stays constant.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;

// The source pixels one output pixel reads along an axis.
struct Tap {
  int first = 0;
  int count = 0;
  std::size_t weightsAt = 0;  // index of its first weight in AxisWeights::weights
};

struct AxisWeights {
  std::vector<Tap> taps;  // one per output pixel
  std::vector<std::uint32_t> weights;

  void Add(int first, std::vector<std::uint32_t>& tapWeights) {
    // Rounding may leave the sum a little off kOne; the largest weight takes the difference.
    std::uint32_t sum = 0;
    for (std::uint32_t w : tapWeights) sum += w;
    *std::max_element(tapWeights.begin(), tapWeights.end()) += kOne - sum;
    taps.push_back({first, static_cast<int>(tapWeights.size()), weights.size()});
    weights.insert(weights.end(), tapWeights.begin(), tapWeights.end());
  }
};

// Shrinking: output pixel i covers the source span [i * src / dst, (i + 1) * src / dst), and
// each source pixel counts by how much of it lies in that span. Positions are kept in units of
// 1 / dst source pixels so that everything stays in integers.
AxisWeights AreaWeights(int srcLen, int dstLen) {
  AxisWeights axis;
  std::vector<std::uint32_t> tapWeights;
  for (int i = 0; i < dstLen; ++i) {
    long long lo = static_cast<long long>(i) * srcLen;
    long long hi = lo + srcLen;
    auto first = static_cast<int>(lo / dstLen);
    auto last = static_cast<int>((hi - 1) / dstLen);
    tapWeights.clear();
    for (int j = first; j <= last; ++j) {
      long long overlap = std::min(hi, (j + 1LL) * dstLen) - std::max(lo, 1LL * j * dstLen);
      tapWeights.push_back(static_cast<std::uint32_t>((overlap * kOne + srcLen / 2) / srcLen));
    }
    axis.Add(first, tapWeights);
  }
  return axis;
}

// Enlarging: the centre of output pixel i lies at (i + 0.5) * src / dst - 0.5 in source pixels,
// held at the first and last pixel; it mixes the two source pixels around it.
AxisWeights BilinearWeights(int srcLen, int dstLen) {
  AxisWeights axis;
  std::vector<std::uint32_t> tapWeights;
  long long maxPosition = static_cast<long long>(srcLen - 1) * kOne;
  for (int i = 0; i < dstLen; ++i) {
    long long numerator = std::max(0LL, (2LL * i + 1) * srcLen - dstLen);
    long long position = std::min(maxPosition, numerator * kOne / (2LL * dstLen));
    auto first = static_cast<int>(position >> kWeightBits);
    auto fraction = static_cast<std::uint32_t>(position & (kOne - 1));
    tapWeights.assign({kOne - fraction});
    if (fraction != 0) tapWeights.push_back(fraction);
    axis.Add(first, tapWeights);
  }
  return axis;
}

AxisWeights WeightsFor(int srcLen, int dstLen) {
  return dstLen < srcLen ? AreaWeights(srcLen, dstLen) : BilinearWeights(srcLen, dstLen);
}

// The column pass works on bytes: every byte of a pixel is a channel treated alike, which spares
// unpacking the channels and lets the compiler vectorise the loops.
const std::uint8_t* BytesOf(const Pixel* pixels) {
  return reinterpret_cast<const std::uint8_t*>(pixels);
}
std::uint8_t* BytesOf(Pixel* pixels) {
  return reinterpret_cast<std::uint8_t*>(pixels);
}

// A channel's weighted sum (at most 255 * kOne) back to a channel value.
std::uint8_t Rounded(std::uint32_t sum) {
  return static_cast<std::uint8_t>((sum + kOne / 2) >> kWeightBits);
}

// Each pixel is spread over two 64-bit sums with a channel in each 32-bit half, so that one
// multiplication weighs two channels at once.
void ScaleRows(const Bitmap& source, const AxisWeights& axis, Bitmap& out) {
  for (int y = 0; y < source.Height(); ++y) {
    const Pixel* src = source.Row(y);
    Pixel* dst = out.Row(y);
    for (const Tap& tap : axis.taps) {
      const Pixel* p = src + tap.first;
      const std::uint32_t* w = &axis.weights[tap.weightsAt];
      std::uint64_t blueRed = 0, greenAlpha = 0;
      for (int k = 0; k < tap.count; ++k) {
        std::uint64_t v = p[k];
        blueRed += ((v & 0xFF) | ((v & 0xFF0000) << 16)) * w[k];
        greenAlpha += (((v >> 8) & 0xFF) | ((v & 0xFF000000) << 8)) * w[k];
      }
      *dst++ = MakePixel(Rounded(static_cast<std::uint32_t>(blueRed >> 32)),
                         Rounded(static_cast<std::uint32_t>(greenAlpha)),
                         Rounded(static_cast<std::uint32_t>(blueRed)),
                         Rounded(static_cast<std::uint32_t>(greenAlpha >> 32)));
    }
  }
}

// Whole source rows are summed into one row of sums at a time, which reads memory in order.
void ScaleColumns(const Bitmap& source, const AxisWeights& axis, Bitmap& out) {
  const std::size_t count = static_cast<std::size_t>(source.Width()) * 4;
  std::vector<std::uint32_t> sums(count);
  for (int y = 0; y < out.Height(); ++y) {
    const Tap& tap = axis.taps[y];
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < tap.count; ++k) {
      const std::uint8_t* src = BytesOf(source.Row(tap.first + k));
      std::uint32_t w = axis.weights[tap.weightsAt + k];
      for (std::size_t i = 0; i < count; ++i) sums[i] += src[i] * w;
    }
    std::uint8_t* dst = BytesOf(out.Row(y));
    for (std::size_t i = 0; i < count; ++i) dst[i] = Rounded(sums[i]);
  }
}

std::optional<Bitmap> ScaleWidth(const Bitmap& source, int width) {
  auto out = Bitmap::Create(width, source.Height());
  if (out) ScaleRows(source, WeightsFor(source.Width(), width), *out);
  return out;
}

std::optional<Bitmap> ScaleHeight(const Bitmap& source, int height) {
  auto out = Bitmap::Create(source.Width(), height);
  if (out) ScaleColumns(source, WeightsFor(source.Height(), height), *out);
  return out;
}

}  // namespace

std::optional<Bitmap> ScaleTo(const Bitmap& source, Size size) {
  if (!SizeAllowed(size.width, size.height) || source.IsEmpty()) return std::nullopt;
  if (size == source.GetSize()) return source;
  if (size.width == source.Width()) return ScaleHeight(source, size.height);
  if (size.height == source.Height()) return ScaleWidth(source, size.width);
  // The two passes can run in either order; the one with the smaller picture in between does
  // less work and always stays within the allowed bitmap size.
  long long widthFirst = static_cast<long long>(size.width) * source.Height();
  long long heightFirst = static_cast<long long>(source.Width()) * size.height;
  if (widthFirst <= heightFirst) {
    auto between = ScaleWidth(source, size.width);
    return between ? ScaleHeight(*between, size.height) : std::nullopt;
  }
  auto between = ScaleHeight(source, size.height);
  return between ? ScaleWidth(*between, size.width) : std::nullopt;
}

}  // namespace rh::gfx
