#include "platform/gfx/scale.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

namespace rh::gfx {

namespace {
// Weights are fixed-point fractions; the weights of one output pixel add up to exactly kOne, so
// a constant picture stays constant.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;

}  // namespace

// The source pixels one output pixel reads along an axis.
struct Tap {
  int first = 0;
  int count = 0;
  std::size_t weightsAt = 0;  // index of its first weight in AxisWeights::weights
};

// Taps of up to this many pixels are also kept padded to one length (see ScaleLine).
constexpr int kMaxPaddedTaps = 4;

struct AxisWeights {
  std::vector<Tap> taps;  // one per output pixel
  std::vector<std::uint32_t> weights;
  int longest = 0;                    // the most pixels a tap reads
  std::vector<std::uint32_t> padded;  // `longest` weights a tap, zeros after its own

  void Pad() {
    if (longest > kMaxPaddedTaps) return;
    padded.assign(taps.size() * static_cast<std::size_t>(longest), 0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
      std::copy_n(&weights[taps[i].weightsAt], taps[i].count, &padded[i * longest]);
    }
  }

  void Add(int first, std::vector<std::uint32_t>& tapWeights) {
    // Rounding may leave the sum a little off kOne; the largest weight takes the difference.
    std::uint32_t sum = 0;
    for (std::uint32_t w : tapWeights) sum += w;
    *std::max_element(tapWeights.begin(), tapWeights.end()) += kOne - sum;
    taps.push_back({first, static_cast<int>(tapWeights.size()), weights.size()});
    longest = std::max(longest, static_cast<int>(tapWeights.size()));
    weights.insert(weights.end(), tapWeights.begin(), tapWeights.end());
  }
};

namespace {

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

// Weighs the `count` pixels from `p` with `w`. Each pixel is spread over two 64-bit sums with a
// channel in each 32-bit half, so that one multiplication weighs two channels.
Pixel Weighed(const Pixel* p, const std::uint32_t* w, int count) {
  std::uint64_t blueRed = 0, greenAlpha = 0;
  for (int k = 0; k < count; ++k) {
    std::uint64_t v = p[k];
    blueRed += ((v & 0xFF) | ((v & 0xFF0000) << 16)) * w[k];
    greenAlpha += (((v >> 8) & 0xFF) | ((v & 0xFF000000) << 8)) * w[k];
  }
  return MakePixel(Rounded(static_cast<std::uint32_t>(blueRed >> 32)),
                   Rounded(static_cast<std::uint32_t>(greenAlpha)),
                   Rounded(static_cast<std::uint32_t>(blueRed)),
                   Rounded(static_cast<std::uint32_t>(greenAlpha >> 32)));
}

// A row from `src` at the axis's output width. With every tap padded to `kTaps` weights (the
// padding reads pixels past the row's end, which `src` must have, with weight 0), the loop has
// a fixed length the compiler unrolls.
template <int kTaps>
void ScaleLine(const Pixel* src, const AxisWeights& axis, Pixel* dst) {
  const std::uint32_t* w = axis.padded.data();
  for (const Tap& tap : axis.taps) {
    *dst++ = Weighed(src + tap.first, w, kTaps);
    w += kTaps;
  }
}

template <>
void ScaleLine<0>(const Pixel* src, const AxisWeights& axis, Pixel* dst) {
  for (const Tap& tap : axis.taps) {
    *dst++ = Weighed(src + tap.first, &axis.weights[tap.weightsAt], tap.count);
  }
}

using LineScaler = void (*)(const Pixel*, const AxisWeights&, Pixel*);

LineScaler LineScalerFor(const AxisWeights& horizontal) {
  constexpr LineScaler kScaleLine[] = {ScaleLine<0>, ScaleLine<1>, ScaleLine<2>, ScaleLine<3>,
                                       ScaleLine<4>};
  static_assert(std::size(kScaleLine) == kMaxPaddedTaps + 1);
  return kScaleLine[horizontal.padded.empty() ? 0 : horizontal.longest];
}

// Adds a source row, weighed, to the sums of an output row: whole rows at a time, so that memory
// is read in order and the loop vectorises (every byte of a pixel is a channel treated alike).
void AddWeighed(const Pixel* row, std::uint32_t weight, std::vector<std::uint32_t>& sums) {
  const std::uint8_t* src = BytesOf(row);
  for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += src[i] * weight;
}

// The summed row back to pixels in `line`, then brought to the output's width in `out`. `line`
// has room past the row's end for the padding that padded taps read.
void FinishRow(const std::vector<std::uint32_t>& sums, const AxisWeights& horizontal,
               LineScaler scaleLine, std::vector<Pixel>& line, Pixel* out, int outWidth) {
  std::uint8_t* bytes = BytesOf(line.data());
  for (std::size_t i = 0; i < sums.size(); ++i) bytes[i] = Rounded(sums[i]);
  const std::size_t width = sums.size() / 4;
  if (static_cast<std::size_t>(outWidth) == width) {
    std::copy_n(line.data(), width, out);
  } else {
    scaleLine(line.data(), horizontal, out);
  }
}

// Output rows [from, to): the source rows each covers are summed into one row of the source's
// width, and the row weights then bring that row to the output's width. No picture in between
// is kept.
void ScaleRows(const Bitmap& source, const AxisWeights& vertical, const AxisWeights& horizontal,
               Bitmap& out, int from, int to) {
  const LineScaler scaleLine = LineScalerFor(horizontal);
  const int width = source.Width();
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * 4);
  std::vector<Pixel> line(static_cast<std::size_t>(width) + kMaxPaddedTaps, 0);
  for (int y = from; y < to; ++y) {
    const Tap& tap = vertical.taps[y];
    if (tap.count == 1 && out.Width() == width) {
      std::copy_n(source.Row(tap.first), width, out.Row(y));
      continue;
    }
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < tap.count; ++k) {
      AddWeighed(source.Row(tap.first + k), vertical.weights[tap.weightsAt + k], sums);
    }
    FinishRow(sums, horizontal, scaleLine, line, out.Row(y), out.Width());
  }
}

// Below this many output pixels a second thread costs more than it saves.
constexpr long long kSplitPixels = 1 << 18;

}  // namespace

std::optional<Bitmap> ScaleTo(const Bitmap& source, Size size) {
  if (!SizeAllowed(size.width, size.height) || source.IsEmpty()) return std::nullopt;
  if (size == source.GetSize()) return source;
  std::optional<Bitmap> out = Bitmap::CreateUnset(size.width, size.height);
  if (!out) return std::nullopt;
  const AxisWeights vertical = WeightsFor(source.Height(), size.height);
  // Only the row pass reads the taps padded.
  AxisWeights horizontal = WeightsFor(source.Width(), size.width);
  horizontal.Pad();
  // The rows are independent: a big picture is shared with a second thread, top half there.
  // Where no thread can be had, this one does all the rows.
  int split = AreaOf({0, 0, size.width, size.height}) >= kSplitPixels ? size.height / 2 : 0;
  std::thread top;
  if (split > 0) {
    try {
      top = std::thread(ScaleRows, std::cref(source), std::cref(vertical), std::cref(horizontal),
                        std::ref(*out), 0, split);
    } catch (const std::system_error&) {
      split = 0;
    }
  }
  ScaleRows(source, vertical, horizontal, *out, split, size.height);
  if (top.joinable()) top.join();
  return out;
}

std::unique_ptr<RowScaler> RowScaler::Create(Size source, Size size) {
  if (!SizeAllowed(source.width, source.height)) return nullptr;
  std::optional<Bitmap> out = Bitmap::CreateUnset(size.width, size.height);
  if (!out) return nullptr;
  return std::unique_ptr<RowScaler>(new RowScaler(source, std::move(*out)));
}

RowScaler::RowScaler(Size source, Bitmap out)
    : source_(source),
      out_(std::move(out)),
      vertical_(std::make_unique<AxisWeights>(WeightsFor(source.height, out_.Height()))),
      horizontal_(std::make_unique<AxisWeights>(WeightsFor(source.width, out_.Width()))),
      line_(static_cast<std::size_t>(source.width) + kMaxPaddedTaps, 0) {
  horizontal_->Pad();
}

RowScaler::~RowScaler() = default;

void RowScaler::Add(const Pixel* row) {
  if (nextSourceRow_ >= source_.height) return;
  const int y = nextSourceRow_++;
  const std::vector<Tap>& taps = vertical_->taps;
  while (nextOpened_ < out_.Height() && taps[nextOpened_].first <= y) {
    open_.push_back(
        {nextOpened_++, std::vector<std::uint32_t>(static_cast<std::size_t>(source_.width) * 4)});
  }
  for (Pending& pending : open_) {
    const Tap& tap = taps[pending.y];
    if (y >= tap.first && y < tap.first + tap.count) {
      AddWeighed(row, vertical_->weights[tap.weightsAt + (y - tap.first)], pending.sums);
    }
  }
  // Every output row's taps end no earlier than those of the rows above it.
  while (!open_.empty() && taps[open_.front().y].first + taps[open_.front().y].count - 1 <= y) {
    Finish(open_.front());
    open_.pop_front();
  }
}

void RowScaler::Finish(Pending& row) {
  FinishRow(row.sums, *horizontal_, LineScalerFor(*horizontal_), line_, out_.Row(row.y),
            out_.Width());
  ++finished_;
}

std::optional<Bitmap> RowScaler::Take() {
  if (finished_ < out_.Height()) return std::nullopt;
  return std::move(out_);
}

}  // namespace rh::gfx
