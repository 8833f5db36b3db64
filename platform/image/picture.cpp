/*
 * Picks a decoder for the bytes by sniffing their magic bytes against one table, then decodes,
 * names the format or inspects it. Sniff, Decode and Inspect all go through FindDecoder, so a
 * format added to the table reaches all three. Inspect counts a GIF's frames with a reader that
 * draws no canvas; other formats are decoded at a 1 by 1 size and only their file size and damage
 * are kept.
 */
#include "platform/image/picture.h"

#include "platform/image/bmp_decoder.h"
#include "platform/image/decode_failure.h"
#include "platform/image/gif_decoder.h"
#include "platform/image/gif_reader.h"
#include "platform/image/jpeg_decoder.h"
#include "platform/image/png_decoder.h"

namespace rh::image {

namespace {

struct Decoder {
  Format format;
  bool (*sniff)(std::span<const std::uint8_t>);
  sys::Result<Picture> (*decode)(std::span<const std::uint8_t>, const DecodeOptions&);
};

// The one table of decoders. Their magic bytes do not overlap, so the order does not matter.
constexpr Decoder kDecoders[] = {
    {Format::Bmp, SniffBmp, DecodeBmp},
    {Format::Jpeg, SniffJpeg, DecodeJpeg},
    {Format::Png, SniffPng, DecodePng},
    {Format::Gif, SniffGif, DecodeGif},
};

// First table entry whose sniff accepts the bytes; null when none does, which Decode and Inspect
// report as an unrecognised format.
const Decoder* FindDecoder(std::span<const std::uint8_t> bytes) {
  for (const Decoder& decoder : kDecoders) {
    if (decoder.sniff(bytes)) return &decoder;
  }
  return nullptr;
}

}  // namespace

const char* FormatName(Format format) {
  switch (format) {
    case Format::Bmp:
      return "bmp";
    case Format::Jpeg:
      return "jpeg";
    case Format::Png:
      return "png";
    case Format::Gif:
      return "gif";
  }
  // Reached only for a value outside the enum's four cases.
  return "unknown";
}

std::optional<Format> Sniff(std::span<const std::uint8_t> bytes) {
  const Decoder* decoder = FindDecoder(bytes);
  if (decoder == nullptr) return std::nullopt;
  return decoder->format;
}

sys::Result<Picture> Decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options) {
  const Decoder* decoder = FindDecoder(bytes);
  if (decoder == nullptr) return UnrecognisedFormat();
  return decoder->decode(bytes, options);
}

sys::Result<PictureInfo> Inspect(std::span<const std::uint8_t> bytes) {
  const Decoder* decoder = FindDecoder(bytes);
  if (decoder == nullptr) return UnrecognisedFormat();
  if (decoder->format == Format::Gif) {
    sys::Result<std::unique_ptr<GifReader>> opened = GifReader::Open(bytes, false);
    if (!opened) return opened.Failure();
    GifReader& reader = *opened.Value();
    int frames = 0;
    while (reader.Next()) ++frames;
    // No frame means the first frame already failed; the reader gives giflib's reason.
    if (frames == 0) return reader.Failure();
    return PictureInfo{Format::Gif, reader.Size().width, reader.Size().height, frames,
                       reader.Damage()};
  }
  // A 1 by 1 target keeps every kept row tiny, and a JPEG then takes its smallest DCT scale; the
  // real size comes from fileSize.
  sys::Result<Picture> picture = decoder->decode(bytes, {DecodeOptions::Fit::ScaledTo, {1, 1}});
  if (!picture) return picture.Failure();
  const gfx::Size size = picture.Value().fileSize;
  return PictureInfo{decoder->format, size.width, size.height, 1, picture.Value().damage};
}

}  // namespace rh::image
