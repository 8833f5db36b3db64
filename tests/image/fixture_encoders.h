#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

// Encoders that make the pictures the image tests and benchmarks decode. They use the libraries'
// own writers, so a fault in our decoders cannot hide in a matching fault here.
namespace rh::image::fixtures {

using Bytes = std::vector<std::uint8_t>;

// The whole file, or empty when it cannot be read.
Bytes ReadFile(const std::string& path);

// A smooth, photo-like picture: gradients with a little deterministic noise.
gfx::Bitmap PhotoLike(int width, int height);

enum class Subsampling { k444, k420 };

// RGB JPEG of an opaque bitmap.
Bytes EncodeJpeg(const gfx::Bitmap& bitmap, int quality, Subsampling subsampling);

// The same with an APP1 "Exif" segment first, whose directory holds the tag Make and then the
// tag Orientation with the value `orientation`, in either byte order.
Bytes JpegWithOrientation(const gfx::Bitmap& bitmap, int orientation, bool bigEndian);

// Grayscale or (Adobe-inverted) CMYK JPEG, each sample given per pixel.
Bytes EncodeGrayJpeg(int width, int height, std::span<const std::uint8_t> gray);
Bytes EncodeCmykJpeg(int width, int height, std::span<const std::uint8_t> cmyk);

// A PNG written sample by sample: `rows` holds packed rows as libpng takes them for the colour
// type and bit depth (16-bit samples big-endian).
struct PngSpec {
  int width = 0;
  int height = 0;
  int colorType = 0;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> palette = {};  // RGB triples, for palette pictures
  std::vector<std::uint8_t> alphas = {};   // tRNS for palette pictures
  std::vector<std::vector<std::uint8_t>> rows = {};
};
Bytes EncodePngSpec(const PngSpec& wanted);

// One frame of a GIF: a rectangle of palette indices placed on the logical screen.
struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> indices;  // width * height
  int delayCs = 0;                    // hundredths of a second
  int disposal = 0;                   // DISPOSE_* of giflib
  int transparentIndex = -1;
  bool interlaced = false;
};
// `palette` holds RGB triples (a power of two of them, at least 2).
Bytes EncodeGif(int width, int height, const std::vector<std::uint8_t>& palette,
                const std::vector<GifFrame>& frames);

}  // namespace rh::image::fixtures
