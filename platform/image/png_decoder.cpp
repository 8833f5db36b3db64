#include "platform/image/png_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <png.h>

#include "platform/image/decode_failure.h"
#include "platform/image/row_sink.h"

namespace rh::image {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Everything libpng's callbacks need, all plain C data: libpng reports errors by longjmp to the
// setjmp in the function that called into it, and no destructor may be skipped on the way.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  char message[128] = {};
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (length > r->size - r->pos) png_error(png, "file cut short");
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
}

void ExitOnError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reader*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transformations that give 8-bit blue, green, red, alpha bytes,
// which is 0xAARRGGBB in a little-endian word: palettes and small gray depths expanded, tRNS
// made alpha, 16-bit channels scaled (not cut) to 8 bits, gray made RGB, opaque alpha added.
bool Start(Reader& r, png_uint_32& width, png_uint_32& height, int& passes) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_user_limits(r.png, gfx::kMaxSide, gfx::kMaxSide);
  png_set_read_fn(r.png, &r, ReadFromMemory);
  png_read_info(r.png, r.info);
  width = png_get_image_width(r.png, r.info);
  height = png_get_image_height(r.png, r.info);
  png_set_expand(r.png);
  png_set_scale_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_bgr(r.png);
  png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  passes = png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  if (png_get_rowbytes(r.png, r.info) != static_cast<std::size_t>(width) * 4) {
    png_error(r.png, "unexpected row layout");
  }
  return true;
}

// Reads the rows one at a time into `row`, `height` of them, and hands each to the sink. Rows
// that the sink does not keep are read all the same: a picture broken further down is no
// picture, whatever part of it is kept.
bool ReadRows(Reader& r, gfx::Pixel* row, int height, RowSink& sink) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  for (int y = 0; y < height; ++y) {
    png_read_row(r.png, reinterpret_cast<png_bytep>(row), nullptr);
    sink.Put(row);
  }
  png_read_end(r.png, nullptr);
  return true;
}

// Reads every pass into `bitmap`; libpng combines interlaced passes in place, so an interlaced
// picture is held whole while it is read.
bool ReadPasses(Reader& r, gfx::Bitmap* bitmap, int passes) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < bitmap->Height(); ++y) {
      png_read_row(r.png, reinterpret_cast<png_bytep>(bitmap->Row(y)), nullptr);
    }
  }
  png_read_end(r.png, nullptr);
  return true;
}

sys::Result<Picture> DecodeWith(Reader& r, const DecodeOptions& options) {
  png_uint_32 width = 0, height = 0;
  int passes = 1;
  if (!Start(r, width, height, passes)) return Broken(Format::Png, r.message);
  if (auto failure = CheckSize(Format::Png, width, height)) return *failure;
  const gfx::Size size{static_cast<int>(width), static_cast<int>(height)};
  std::optional<RowSink> sink = RowSink::For(size, options);
  if (!sink) return TooLarge(width, height);
  if (passes == 1) {
    std::vector<gfx::Pixel> row(width);
    if (!ReadRows(r, row.data(), size.height, *sink)) return Broken(Format::Png, r.message);
  } else {
    // FIXME: an interlaced picture is held at its full size while it is read, however small
    // the box it is shown in.
    auto bitmap = gfx::Bitmap::Create(size.width, size.height);
    if (!bitmap) return TooLarge(width, height);
    if (!ReadPasses(r, &*bitmap, passes)) return Broken(Format::Png, r.message);
    sink->PutAll(std::move(*bitmap));
  }
  std::optional<gfx::Bitmap> bitmap = sink->Take();
  if (!bitmap) return Broken(Format::Png, "rows missing");
  return StillPicture(std::move(*bitmap), size);
}

}  // namespace

bool SniffPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

sys::Result<Picture> DecodePng(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  // The size is read from IHDR here, so that an oversized picture gets our message, not
  // libpng's (whose own limits stay set as a second guard).
  constexpr std::size_t kIhdrEnd = 24;
  if (bytes.size() >= kIhdrEnd && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
    auto be32 = [&](std::size_t at) { return png_get_uint_32(bytes.data() + at); };
    if (auto failure = CheckSize(Format::Png, be32(16), be32(20))) return *failure;
  }
  Reader r;
  r.data = bytes.data();
  r.size = bytes.size();
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, ExitOnError, IgnoreWarning);
  if (r.png == nullptr) return Broken(Format::Png, "out of memory");
  r.info = png_create_info_struct(r.png);
  sys::Result<Picture> result = r.info == nullptr
                                    ? sys::Result<Picture>(Broken(Format::Png, "out of memory"))
                                    : DecodeWith(r, options);
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  return result;
}

}  // namespace rh::image
