#include "platform/image/gif_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "platform/image/decode_failure.h"

namespace rh::image {
namespace {

constexpr int kShortestDelayMs = 20;
constexpr int kDefaultDelayMs = 100;

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<GifReader::Source*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(length, source->bytes.size() - source->pos);
  std::memcpy(out, source->bytes.data() + source->pos, n);
  source->pos += n;
  return static_cast<int>(n);
}

sys::Error BrokenGif(int code) {
  const char* why = GifErrorString(code);
  return Broken(Format::Gif, why != nullptr ? why : "no frame");
}

// Reads an extension; a graphics control block describes the next frame.
bool ReadExtension(GifFileType* gif, GraphicsControlBlock& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
    DGifExtensionToGCB(block[0], block + 1, &control);
  }
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// The rows of an interlaced frame arrive in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  }
  return order;
}

}  // namespace

sys::Result<std::unique_ptr<GifReader>> GifReader::Open(std::span<const std::uint8_t> bytes,
                                                        bool compose) {
  std::unique_ptr<GifReader> reader(new GifReader());
  reader->source_ = {bytes, 0};
  reader->compose_ = compose;
  int error = 0;
  reader->gif_ = DGifOpen(&reader->source_, ReadFromMemory, &error);
  if (reader->gif_ == nullptr) return BrokenGif(error);
  const GifFileType* gif = reader->gif_;
  if (auto failure = CheckSize(Format::Gif, gif->SWidth, gif->SHeight)) return *failure;
  reader->size_ = {gif->SWidth, gif->SHeight};
  if (compose) {
    auto canvas = gfx::Bitmap::Create(gif->SWidth, gif->SHeight, 0);
    if (!canvas) return TooLarge(gif->SWidth, gif->SHeight);
    reader->canvas_ = std::move(*canvas);
  }
  return reader;
}

GifReader::~GifReader() {
  int error = 0;
  if (gif_ != nullptr) DGifCloseFile(gif_, &error);
}

sys::Error GifReader::Failure() const {
  return BrokenGif(gif_->Error);
}

bool GifReader::Next() {
  // The last frame leaves the canvas as its disposal says. What lies behind the picture shows
  // through where a frame disposed to the background was, as in every browser.
  const GifImageDesc& last = gif_->Image;
  if (dispose_ == DISPOSE_PREVIOUS) {
    std::swap(canvas_, previous_);
  } else if (dispose_ == DISPOSE_BACKGROUND && compose_) {
    const gfx::Rect area =
        gfx::Rect{last.Left, last.Top, last.Width, last.Height}.Intersected(canvas_.Bounds());
    for (int y = area.y; y < area.Bottom(); ++y) {
      std::fill(canvas_.Row(y) + area.x, canvas_.Row(y) + area.Right(), gfx::Pixel{0});
    }
  }
  dispose_ = DISPOSAL_UNSPECIFIED;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return false;
    if (type == TERMINATE_RECORD_TYPE) {
      complete_ = true;
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif_, control)) return false;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif_) == GIF_ERROR) return false;
    break;
  }
  // giflib keeps a record of every frame it has read, which a reader that goes on frame after
  // frame has no use for: without this, a GIF of a million frames would grow without end.
  GifFreeSavedImages(gif_);
  gif_->ImageCount = 0;
  if (control.DisposalMode == DISPOSE_PREVIOUS && compose_) previous_ = canvas_;
  if (!DrawFrame(control.TransparentColor)) return false;
  dispose_ = control.DisposalMode;
  delayMs_ = control.DelayTime * 10;
  ++framesRead_;
  return true;
}

std::optional<std::string> GifReader::Damage() const {
  if (complete_) return std::nullopt;
  return "the file breaks off after frame " + std::to_string(framesRead_);
}

// Draws the frame just described by gif_->Image onto the canvas, clipped to it. Transparent and
// out-of-palette indices leave the canvas as it was.
bool GifReader::DrawFrame(int transparent) {
  const GifImageDesc& desc = gif_->Image;
  const ColorMapObject* colors = desc.ColorMap != nullptr ? desc.ColorMap : gif_->SColorMap;
  if (colors == nullptr || desc.Width <= 0 || desc.Height <= 0) return false;
  // Each index's pixel, looked up once for the frame rather than once for every pixel.
  std::array<gfx::Pixel, 256> pixels{};
  std::array<bool, 256> drawn{};
  for (int index = 0; index < std::min(colors->ColorCount, 256); ++index) {
    const GifColorType& c = colors->Colors[index];
    pixels[static_cast<std::size_t>(index)] = gfx::MakePixel(c.Red, c.Green, c.Blue);
    drawn[static_cast<std::size_t>(index)] = index != transparent;
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  const int width = std::min(desc.Width, size_.width - desc.Left);
  for (int row : RowOrder(desc.Height, desc.Interlace)) {
    if (DGifGetLine(gif_, line.data(), desc.Width) == GIF_ERROR) return false;
    const int y = desc.Top + row;
    if (!compose_ || y >= size_.height) continue;
    gfx::Pixel* out = canvas_.Row(y) + desc.Left;
    for (int x = 0; x < width; ++x) {
      const GifPixelType index = line[static_cast<std::size_t>(x)];
      if (drawn[index]) out[x] = pixels[index];
    }
  }
  return true;
}

int ShownDelayMs(int fileDelayMs) {
  return fileDelayMs < kShortestDelayMs ? kDefaultDelayMs : fileDelayMs;
}

}  // namespace rh::image
