#include "platform/image/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace rh::image {
namespace {

// As in the decoder: libjpeg's fatal errors jump back here instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

void ExitOnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// Compresses into `out`/`size`, which libjpeg allocates; false when it fails.
bool Compress(jpeg_compress_struct& cinfo, ErrorManager& error, const gfx::Bitmap& bitmap,
              int quality, unsigned char** out, unsigned long* size) {
  if (setjmp(error.jump)) return false;
  jpeg_mem_dest(&cinfo, out, size);
  cinfo.image_width = static_cast<JDIMENSION>(bitmap.Width());
  cinfo.image_height = static_cast<JDIMENSION>(bitmap.Height());
  // 0xAARRGGBB in a little-endian word is blue, green, red, alpha in memory.
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto row = reinterpret_cast<JSAMPROW>(
        const_cast<gfx::Pixel*>(bitmap.Row(static_cast<int>(cinfo.next_scanline))));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const gfx::Bitmap& bitmap, int quality) {
  if (bitmap.IsEmpty()) return {};
  jpeg_compress_struct cinfo{};
  ErrorManager error{};
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = ExitOnError;
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> bytes;
  if (Compress(cinfo, error, bitmap, quality, &out, &size)) bytes.assign(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

}  // namespace rh::image
