/*
 * Builds test pictures with libjpeg, libpng and giflib, each writing into an in-memory byte vector
 * instead of a file. Every JPEG variant passes through one helper that takes raw sample rows and a
 * stride, so colour, grey and CMYK differ only in component count and colour space. PNG and GIF
 * output go through write callbacks that append to the vector registered as user data. PhotoLike
 * seeds its generator with a fixed value, so equal sizes give equal pixels, and
 * JpegWithOrientation splices an Exif segment into EncodeJpeg's output.
 */
#include "tests/image/fixture_encoders.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace rh::image::fixtures {

namespace {

// libjpeg's default error handler ends the process, which is the right outcome for a fixture
// that cannot be made.
Bytes CompressJpeg(int width, int height, int components, J_COLOR_SPACE space, int quality,
                   Subsampling subsampling, const std::uint8_t* samples, std::size_t stride) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest lets libjpeg allocate the buffer and fill out and size; the bytes are copied out
  // before the buffer is freed.
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  // jpeg_set_defaults picks components and sampling from in_color_space, so the input fields must
  // be set before it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The defaults subsample chroma 2x2 (4:2:0); k444 sets every component to 1x1 so colour keeps
  // full resolution, and k420 keeps the defaults.
  if (subsampling == Subsampling::k444) {
    for (int c = 0; c < cinfo.num_components; ++c) {
      cinfo.comp_info[c].h_samp_factor = 1;
      cinfo.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Each row starts next_scanline * stride bytes in; the const_cast only matches libjpeg's
    // non-const row type.
    auto row = const_cast<JSAMPROW>(samples + cinfo.next_scanline * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

// libpng write callback: the io pointer is the Bytes given to png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// giflib output callback; returning length reports every byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // An unreadable path leaves the stream failed, so the iterator range is empty and so is the
  // result.
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

gfx::Bitmap PhotoLike(int width, int height) {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(width, height);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top four bits give 0..15, so noise ranges from -8 to 7.
      const int noise = static_cast<int>(seed >> 28) - 8;
      const double fx = static_cast<double>(x) / width, fy = static_cast<double>(y) / height;
      auto channel = [&](double v) {
        // For example fx = 0.5 gives 127 plus noise, clamped to 0..255.
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 255) + noise, 0, 255));
      };
      // Red rises left to right, blue falls top to bottom, and green follows a sine mapped into
      // 0..1.
      bitmap.Set(x, y,
                 gfx::MakePixel(channel(fx), channel(0.5 + 0.5 * std::sin(9 * fx + 5 * fy)),
                                channel(1 - fy)));
    }
  }
  return bitmap;
}

Bytes EncodeJpeg(const gfx::Bitmap& bitmap, int quality, Subsampling subsampling) {
  // JCS_EXT_BGRX reads four bytes per pixel as blue, green, red and one skipped byte, hence the
  // stride of width * 4.
  return CompressJpeg(bitmap.Width(), bitmap.Height(), 4, JCS_EXT_BGRX, quality, subsampling,
                      reinterpret_cast<const std::uint8_t*>(bitmap.Data()),
                      static_cast<std::size_t>(bitmap.Width()) * 4);
}

Bytes EncodeGrayJpeg(int width, int height, std::span<const std::uint8_t> gray) {
  return CompressJpeg(width, height, 1, JCS_GRAYSCALE, 95, Subsampling::k444, gray.data(),
                      static_cast<std::size_t>(width));
}

Bytes EncodeCmykJpeg(int width, int height, std::span<const std::uint8_t> cmyk) {
  // The CMYK samples go to libjpeg exactly as given; nothing here inverts them.
  return CompressJpeg(width, height, 4, JCS_CMYK, 95, Subsampling::k444, cmyk.data(),
                      static_cast<std::size_t>(width) * 4);
}

Bytes EncodePngSpec(const PngSpec& wanted) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(wanted.width),
               static_cast<png_uint_32>(wanted.height), wanted.bitDepth, wanted.colorType,
               wanted.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // Whole triples only: 7 bytes make 2 colours and the last byte is dropped.
  for (std::size_t i = 0; i + 2 < wanted.palette.size(); i += 3) {
    palette.push_back({wanted.palette[i], wanted.palette[i + 1], wanted.palette[i + 2]});
  }
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!wanted.alphas.empty()) {
    // One alpha per palette index, starting from index 0.
    png_set_tRNS(png, info, wanted.alphas.data(), static_cast<int>(wanted.alphas.size()), nullptr);
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& row : wanted.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  // png_write_image runs the Adam7 passes itself, so rows are given whole whether interlaced or
  // not.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes EncodeGif(int width, int height, const std::vector<std::uint8_t>& palette,
                const std::vector<GifFrame>& frames) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  // GIF89a is needed for the graphics control extensions written per frame.
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colors;
  for (std::size_t i = 0; i + 2 < palette.size(); i += 3) {
    colors.push_back({palette[i], palette[i + 1], palette[i + 2]});
  }
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  // 8 is the colour resolution and 0 the background index; the map becomes the global colour
  // table.
  EGifPutScreenDesc(gif, width, height, 8, 0, map);
  for (const GifFrame& frame : frames) {
    GraphicsControlBlock control{};
    control.DisposalMode = frame.disposal;
    control.DelayTime = frame.delayCs;
    control.TransparentColor = frame.transparentIndex;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced,
                     nullptr);
    // giflib writes lines in the order given; an interlaced frame sends them pass by pass.
    std::vector<int> order;
    // For a height of 10 the passes send rows 0,8 then 4 then 2,6 then 1,3,5,7,9.
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (frame.interlaced ? 4 : 1); ++pass) {
      const int start = frame.interlaced ? kStart[pass] : 0,
                step = frame.interlaced ? kStep[pass] : 1;
      for (int y = start; y < frame.height; y += step) order.push_back(y);
    }
    for (int y : order) {
      auto* line = const_cast<GifPixelType*>(frame.indices.data() + y * frame.width);
      EGifPutLine(gif, line, frame.width);
    }
  }
  // Closing writes the trailer through AppendGif.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

// A JPEG whose first segment after SOI is an APP1 "Exif" segment holding one directory entry.
Bytes JpegWithOrientation(const gfx::Bitmap& bitmap, int orientation, bool bigEndian) {
  Bytes jpeg = EncodeJpeg(bitmap, 95, Subsampling::k444);
  // Byte-order mark followed by 42 in that order.
  Bytes tiff = bigEndian ? Bytes{'M', 'M', 0, '*'} : Bytes{'I', 'I', '*', 0};
  auto u16 = [&](int v) {
    const auto high = static_cast<std::uint8_t>(v >> 8), low = static_cast<std::uint8_t>(v);
    tiff.insert(tiff.end(), {bigEndian ? high : low, bigEndian ? low : high});
  };
  // A 32-bit value is written as two 16-bit halves, high half first only when big-endian.
  auto u32 = [&](int v) {
    u16(bigEndian ? v >> 16 : v & 0xFFFF);
    u16(bigEndian ? v & 0xFFFF : v >> 16);
  };
  u32(8);  // the first directory follows the header
  u16(2);  // two entries: Make, then Orientation (a SHORT, stored first in its value field)
  // Make: type ASCII, count 4, so its value fits inline and is zero.
  u16(0x010F), u16(2), u32(4), u32(0);
  // Orientation: type SHORT, count 1, value in the first two bytes of the field, then padding.
  u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
  // Offset of the next directory: none.
  u32(0);
  Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  // The length counts itself and the payload but not the two marker bytes.
  segment[2] = static_cast<std::uint8_t>((segment.size() - 2) >> 8);
  segment[3] = static_cast<std::uint8_t>(segment.size() - 2);
  // Inserted after SOI, the first two bytes, so APP1 is the first segment.
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

}  // namespace rh::image::fixtures
