#include "platform/backend/sdl/x11_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rh::backend {

namespace {

// A megabyte: a band of a full-screen frame at a time, small enough to leave no trace in the
// program's memory. Every pixel takes four bytes in it, whatever the server's pixel size.
constexpr int kBufferPixels = 1 << 18;
constexpr std::size_t kBufferBytes = std::size_t{kBufferPixels} * 4;

bool LocalDisplay(Display* display) {
  std::string_view name = DisplayString(display);
  return name.starts_with(':') || name.starts_with("unix:");
}

// A channel of `pixel` (8 bits at `shift`) moved to where `mask` keeps it in a pixel value.
unsigned long ToChannel(gfx::Pixel pixel, int shift, unsigned long mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  unsigned long value = (pixel >> shift) & 0xFFu;
  value = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
  return (value << std::countr_zero(mask)) & mask;
}

// The channel that `mask` keeps in a pixel value, as 8 bits.
std::uint32_t FromChannel(unsigned long value, unsigned long mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const unsigned long v = (value & mask) >> std::countr_zero(mask);
  return static_cast<std::uint32_t>(bits >= 8 ? v >> (bits - 8) : v << (8 - bits));
}

// True when the image's pixels have our layout: 32 bits, 0xRRGGBB in the low bytes, in this
// machine's byte order. That is every 24-bit TrueColor X server on a little-endian machine.
bool SameLayout(const XImage& image) {
  const bool littleEndian = std::endian::native == std::endian::little;
  return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
         image.blue_mask == 0xFF && (image.byte_order == LSBFirst) == littleEndian;
}

}  // namespace

struct X11Image::Buffer {
  Display* display = nullptr;
  XImage* image = nullptr;
  char* memory = nullptr;  // the buffer's start; `image` points into it where a put begins
  XShmSegmentInfo shm{};
  bool shared = false;
  GC gc = nullptr;
  // A shared buffer is used as a ring: each put takes the bytes after the last one's, so that a
  // put need not wait for the server to have read the one before it. Only a put that goes round
  // to the start again may have to wait, for the server to be done with what it overwrites.
  std::size_t used = 0;             // bytes taken since the ring last went round
  unsigned long lastPutSerial = 0;  // the request of the last put from the ring

  // Room for `bytes` at image->data; false when the buffer has less in all.
  bool Take(std::size_t bytes) {
    if (bytes > kBufferBytes) return false;
    if (!shared) return true;
    if (used + bytes > kBufferBytes) {
      if (LastKnownRequestProcessed(display) < lastPutSerial) XSync(display, False);
      used = 0;
    }
    image->data = memory + used;
    used += bytes;
    return true;
  }

  ~Buffer() {
    if (gc != nullptr) XFreeGC(display, gc);
    if (shared) {
      XShmDetach(display, &shm);
      XSync(display, False);
      shmdt(shm.shmaddr);
      image->data = nullptr;
    }
    if (image != nullptr) XDestroyImage(image);
  }
};

std::unique_ptr<X11Image> X11Image::Create(Display* display) {
  auto buffer = std::make_unique<Buffer>();
  buffer->display = display;
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const auto depth = static_cast<unsigned>(DefaultDepth(display, screen));
  if (LocalDisplay(display) && XShmQueryExtension(display)) {
    XImage* image =
        XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &buffer->shm, kBufferPixels, 1);
    if (image != nullptr) {
      buffer->image = image;
      buffer->shm.shmid = shmget(IPC_PRIVATE, kBufferBytes, IPC_CREAT | 0600);
      void* memory = buffer->shm.shmid >= 0 ? shmat(buffer->shm.shmid, nullptr, 0) : nullptr;
      if (memory != nullptr && memory != reinterpret_cast<void*>(-1)) {
        buffer->shm.shmaddr = buffer->memory = image->data = static_cast<char*>(memory);
        buffer->shm.readOnly = False;
        buffer->shared = XShmAttach(display, &buffer->shm) != 0;
        XSync(display, False);
      }
      // Removed at once: the segment goes away with the last process that has it attached.
      if (buffer->shm.shmid >= 0) shmctl(buffer->shm.shmid, IPC_RMID, nullptr);
      if (!buffer->shared) {
        if (buffer->shm.shmaddr != nullptr) shmdt(buffer->shm.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        buffer->image = nullptr;
      }
    }
  }
  if (buffer->image == nullptr) {
    // A remote server: the pixels travel through the connection.
    XImage* image =
        XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, kBufferPixels, 1, 32, 0);
    if (image == nullptr) return nullptr;
    buffer->image = image;
    image->data = static_cast<char*>(std::malloc(kBufferBytes));
    if (image->data == nullptr) return nullptr;
    buffer->memory = image->data;
  }
  return std::unique_ptr<X11Image>(new X11Image(std::move(buffer)));
}

X11Image::X11Image(std::unique_ptr<Buffer> buffer) : buffer_(std::move(buffer)) {}

X11Image::~X11Image() = default;

void X11Image::Put(X11Window window, const gfx::Bitmap& pixels, gfx::Point origin, gfx::Rect area) {
  area = area.Intersected(pixels.Bounds().Translated(origin.x, origin.y));
  if (area.IsEmpty()) return;
  XImage& image = *buffer_->image;
  const bool same = SameLayout(image);
  const int bandHeight = std::clamp(kBufferPixels / area.width, 1, area.height);
  for (int top = area.y; top < area.Bottom(); top += bandHeight) {
    const int rows = std::min(bandHeight, area.Bottom() - top);
    if (!buffer_->Take(static_cast<std::size_t>(area.width) * rows * 4)) return;
    image.width = area.width;
    image.height = rows;
    image.bytes_per_line = area.width * 4;
    for (int row = 0; row < rows; ++row) {
      const gfx::Pixel* from = pixels.Row(top + row - origin.y) + (area.x - origin.x);
      if (same) {
        std::memcpy(image.data + static_cast<std::size_t>(row) * image.bytes_per_line, from,
                    static_cast<std::size_t>(area.width) * sizeof(gfx::Pixel));
        continue;
      }
      for (int x = 0; x < area.width; ++x) {
        XPutPixel(&image, x, row,
                  ToChannel(from[x], 16, image.red_mask) | ToChannel(from[x], 8, image.green_mask) |
                      ToChannel(from[x], 0, image.blue_mask));
      }
    }
    PutBand(window, {area.width, rows}, {area.x, top});
  }
  // On its way to the server, which draws requests in order: nothing waits for it to be drawn.
  XFlush(buffer_->display);
}

void X11Image::PutBand(X11Window window, gfx::Size band, gfx::Point at) {
  Buffer& buffer = *buffer_;
  if (buffer.gc == nullptr) buffer.gc = XCreateGC(buffer.display, window.window, 0, nullptr);
  const auto width = static_cast<unsigned>(band.width);
  const auto height = static_cast<unsigned>(band.height);
  if (buffer.shared) {
    // The server learns where in the segment the band lies from image.data.
    buffer.lastPutSerial = NextRequest(buffer.display);
    XShmPutImage(buffer.display, window.window, buffer.gc, buffer.image, 0, 0, at.x, at.y, width,
                 height, False);
  } else {
    // Xlib copies the pixels into its own request buffer.
    XPutImage(buffer.display, window.window, buffer.gc, buffer.image, 0, 0, at.x, at.y, width,
              height);
  }
}

std::optional<gfx::Bitmap> X11Image::Read(X11Window window, gfx::Size size) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(window.display, window.window, &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return std::nullopt;
  }
  std::optional<gfx::Bitmap> copy = gfx::Bitmap::Create(size.width, size.height);
  if (!copy) return std::nullopt;
  XImage* image = XGetImage(window.display, window.window, 0, 0, static_cast<unsigned>(size.width),
                            static_cast<unsigned>(size.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const unsigned long value = XGetPixel(image, x, y);
      copy->Set(x, y,
                gfx::kOpaque | FromChannel(value, image->red_mask) << 16 |
                    FromChannel(value, image->green_mask) << 8 |
                    FromChannel(value, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return copy;
}

}  // namespace rh::backend
