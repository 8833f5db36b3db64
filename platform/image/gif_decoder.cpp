#include "platform/image/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gif_lib.h>

#include "platform/image/decode_failure.h"

namespace rh::image {

namespace {

// Frames that ask for (almost) no delay play at 100 ms, as browsers have long done: such files
// were made for them.
constexpr int kShortestDelayMs = 20;
constexpr int kDefaultDelayMs = 100;

struct Source {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* source = static_cast<Source*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(length, source->bytes.size() - source->pos);
  std::memcpy(out, source->bytes.data() + source->pos, n);
  source->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

sys::Error BrokenGif(int code) {
  const char* why = GifErrorString(code);
  return Broken(Format::Gif, why != nullptr ? why : "no frame");
}

GraphicsControlBlock NoControl() {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  return control;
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

// Draws the frame just described by gif->Image onto `canvas`, clipped to it. Transparent and
// out-of-palette indices leave the canvas as it was.
bool DrawFrame(GifFileType* gif, const GraphicsControlBlock& control, gfx::Bitmap& canvas) {
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* colors = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
  if (colors == nullptr || desc.Width <= 0 || desc.Height <= 0) return false;
  std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
  const int width = std::min(desc.Width, canvas.Width() - desc.Left);
  for (int row : RowOrder(desc.Height, desc.Interlace)) {
    if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
    const int y = desc.Top + row;
    if (y >= canvas.Height()) continue;
    for (int x = 0; x < width; ++x) {
      const int index = line[static_cast<std::size_t>(x)];
      if (index == control.TransparentColor || index >= colors->ColorCount) continue;
      const GifColorType& c = colors->Colors[index];
      canvas.Set(desc.Left + x, y, gfx::MakePixel(c.Red, c.Green, c.Blue));
    }
  }
  return true;
}

void Dispose(const GifImageDesc& desc, int mode, gfx::Bitmap& canvas, const gfx::Bitmap& previous) {
  if (mode == DISPOSE_PREVIOUS) {
    canvas = previous;
  } else if (mode == DISPOSE_BACKGROUND) {
    // What lies behind the picture shows through where the frame was, as in every browser.
    const gfx::Rect area =
        gfx::Rect{desc.Left, desc.Top, desc.Width, desc.Height}.Intersected(canvas.Bounds());
    for (int y = area.y; y < area.Bottom(); ++y) {
      std::fill(canvas.Row(y) + area.x, canvas.Row(y) + area.Right(), gfx::Pixel{0});
    }
  }
}

void FixDelays(Picture& picture) {
  if (picture.frames.size() == 1) {
    picture.frames[0].delayMs = 0;
    return;
  }
  for (Frame& frame : picture.frames) {
    if (frame.delayMs < kShortestDelayMs) frame.delayMs = kDefaultDelayMs;
  }
}

// Reads every frame. A frame that breaks off ends the animation with the frames before it;
// a picture whose first frame is broken is no picture.
sys::Result<Picture> ReadFrames(GifFileType* gif) {
  auto canvas = gfx::Bitmap::Create(gif->SWidth, gif->SHeight, 0);
  if (!canvas) return TooLarge(gif->SWidth, gif->SHeight);
  // All frames together stay within the pixel limit of one picture.
  const long long framesAllowed =
      gfx::kMaxPixels / (static_cast<long long>(gif->SWidth) * gif->SHeight);
  Picture picture;
  GraphicsControlBlock control = NoControl();
  bool complete = false;  // the trailer was reached
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
    if (type == TERMINATE_RECORD_TYPE) {
      complete = true;
      break;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif, control)) break;
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR) break;
    if (static_cast<long long>(picture.frames.size()) >= framesAllowed) {
      return sys::Error{"too large: more than " + std::to_string(framesAllowed) + " frames of " +
                        std::to_string(gif->SWidth) + " x " + std::to_string(gif->SHeight)};
    }
    const gfx::Bitmap previous = control.DisposalMode == DISPOSE_PREVIOUS ? *canvas : gfx::Bitmap();
    if (!DrawFrame(gif, control, *canvas)) break;
    picture.frames.push_back({*canvas, control.DelayTime * 10, false});
    Dispose(gif->Image, control.DisposalMode, *canvas, previous);
    control = NoControl();
  }
  if (picture.frames.empty()) return BrokenGif(gif->Error);
  if (!complete)
    picture.damage = "the file breaks off after frame " + std::to_string(picture.frames.size());
  FixDelays(picture);
  return picture;
}

}  // namespace

bool SniffGif(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                               std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

sys::Result<Picture> DecodeGif(std::span<const std::uint8_t> bytes, const DecodeOptions&) {
  Source source{bytes};
  int error = 0;
  GifHandle gif(DGifOpen(&source, ReadFromMemory, &error));
  if (!gif) return BrokenGif(error);
  if (auto failure = CheckSize(Format::Gif, gif->SWidth, gif->SHeight)) return *failure;
  return ReadFrames(gif.get());
}

}  // namespace rh::image
