#include "platform/image/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

#include <jpeglib.h>

#include "platform/image/decode_failure.h"
#include "platform/image/row_sink.h"

namespace rh::image {

namespace {

// A crafted progressive file can ask for thousands of scans, each a pass over the whole
// picture; real files use a dozen or so.
constexpr int kMaxScans = 500;

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp of the function that called into the library. Only plain C data lives in the frames
// between them, so no destructor is skipped.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  char warning[JMSG_LENGTH_MAX];  // the first warning, or empty
};

struct Reader {
  jpeg_decompress_struct cinfo;  // first, so that callbacks can find the Reader from it
  ErrorManager error;
  jpeg_progress_mgr progress;
};

void ExitOnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
  error->pub.format_message(cinfo, error->message);
  std::longjmp(error->jump, 1);
}

// Warnings (corrupt data that libjpeg works around, such as a file cut short, whose missing
// part it fills with grey) are not printed: a picture box has no console to print them to. The
// first one is kept for the picture's damage; trace messages (level 0 and above) are dropped.
void KeepFirstWarning(j_common_ptr cinfo, int level) {
  auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && error->warning[0] == '\0') error->pub.format_message(cinfo, error->warning);
}

void LimitScans(j_common_ptr common) {
  if (!common->is_decompressor) return;
  auto* r = reinterpret_cast<Reader*>(common);
  if (r->cinfo.input_scan_number > kMaxScans) {
    std::snprintf(r->error.message, JMSG_LENGTH_MAX, "more than %d scans", kMaxScans);
    std::longjmp(r->error.jump, 1);
  }
}

bool IsCmyk(const jpeg_decompress_struct& cinfo) {
  return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// For a picture scaled to a size, the smallest DCT scale whose output is still at least that
// size on both sides: the decoder then does most of the shrinking, at a fraction of the cost.
void ChooseScale(jpeg_decompress_struct& cinfo, const DecodeOptions& options) {
  cinfo.scale_num = 1;
  cinfo.scale_denom = 1;
  if (options.fit != DecodeOptions::Fit::ScaledTo) return;
  for (unsigned denom : {8u, 4u, 2u}) {
    cinfo.scale_denom = denom;
    jpeg_calc_output_dimensions(&cinfo);
    if (static_cast<int>(cinfo.output_width) >= options.size.width &&
        static_cast<int>(cinfo.output_height) >= options.size.height) {
      return;
    }
  }
  cinfo.scale_denom = 1;
}

// Reads the header and, when the size is allowed, starts decompression. False with
// error.message set when libjpeg fails.
bool Start(Reader& r, std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  if (setjmp(r.error.jump)) return false;
  jpeg_mem_src(&r.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&r.cinfo, TRUE);
  if (CheckSize(Format::Jpeg, r.cinfo.image_width, r.cinfo.image_height)) return true;
  // libjpeg-turbo writes blue, green, red, alpha bytes, which is 0xAARRGGBB in a little-endian
  // word. CMYK has no such conversion and is turned into colour by hand.
  r.cinfo.out_color_space = IsCmyk(r.cinfo) ? JCS_CMYK : JCS_EXT_BGRA;
  ChooseScale(r.cinfo, options);
  jpeg_start_decompress(&r.cinfo);
  return true;
}

// Adobe writes CMYK inverted (0 is full ink), which is what nearly every CMYK JPEG holds.
void CmykToArgb(gfx::Pixel* row, std::size_t count, bool inverted) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(row + i);
    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    row[i] = gfx::MakePixel(static_cast<std::uint8_t>((c * k + 127) / 255),
                            static_cast<std::uint8_t>((m * k + 127) / 255),
                            static_cast<std::uint8_t>((y * k + 127) / 255));
  }
}

// Decodes the rows one at a time into `row` (output_width words) and hands each to the sink.
// Rows that the sink does not keep are decoded all the same: a picture broken further down is no
// picture, whatever part of it is kept.
bool ReadRows(Reader& r, gfx::Pixel* row, RowSink& sink) {
  if (setjmp(r.error.jump)) return false;
  const bool cmyk = r.cinfo.out_color_space == JCS_CMYK;
  while (r.cinfo.output_scanline < r.cinfo.output_height) {
    JSAMPROW samples = reinterpret_cast<JSAMPROW>(row);
    jpeg_read_scanlines(&r.cinfo, &samples, 1);
    if (cmyk) CmykToArgb(row, r.cinfo.output_width, r.cinfo.saw_Adobe_marker);
    sink.Put(row);
  }
  jpeg_finish_decompress(&r.cinfo);
  return true;
}

sys::Result<Picture> DecodeWith(Reader& r, std::span<const std::uint8_t> bytes,
                                const DecodeOptions& options) {
  if (!Start(r, bytes, options)) return Broken(Format::Jpeg, r.error.message);
  const jpeg_decompress_struct& cinfo = r.cinfo;
  if (auto failure = CheckSize(Format::Jpeg, cinfo.image_width, cinfo.image_height)) {
    return *failure;
  }
  const gfx::Size decoded{static_cast<int>(cinfo.output_width),
                          static_cast<int>(cinfo.output_height)};
  std::optional<RowSink> sink = RowSink::For(decoded, options);
  if (!sink) return TooLarge(decoded.width, decoded.height);
  std::vector<gfx::Pixel> row(cinfo.output_width);
  if (!ReadRows(r, row.data(), *sink)) return Broken(Format::Jpeg, r.error.message);
  std::optional<gfx::Bitmap> bitmap = sink->Take();
  if (!bitmap) return Broken(Format::Jpeg, "rows missing");
  // JPEG has no transparency: libjpeg writes every alpha byte as 255, and so does CmykToArgb.
  Picture picture =
      StillPicture(std::move(*bitmap),
                   {static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)}, true);
  if (r.error.warning[0] != '\0') picture.damage = r.error.warning;
  return picture;
}

}  // namespace

bool SniffJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

sys::Result<Picture> DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  Reader r{};
  r.cinfo.err = jpeg_std_error(&r.error.pub);
  r.error.pub.error_exit = ExitOnError;
  r.error.pub.emit_message = KeepFirstWarning;
  jpeg_create_decompress(&r.cinfo);
  r.progress.progress_monitor = LimitScans;
  r.cinfo.progress = &r.progress;
  sys::Result<Picture> result = DecodeWith(r, bytes, options);
  jpeg_destroy_decompress(&r.cinfo);
  return result;
}

}  // namespace rh::image
