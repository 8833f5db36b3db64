#include "platform/gui/picture_box.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/system_colors.h"
#include "platform/gui/window.h"

namespace rh::gui {
namespace {

// The decoded frames of an animated picture that a box keeps; beyond this it decodes each frame
// when it is due.
constexpr std::size_t kKeptFramesBytes = std::size_t{64} << 20;

// Frames that ask for (almost) no delay play at this pace, as browsers do.
constexpr int kShortestFrameMs = 20;
constexpr int kDefaultFrameMs = 100;

bool AllOpaque(const gfx::Bitmap& bitmap) {
  const gfx::Pixel* pixels = bitmap.Data();
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::all_of(pixels, pixels + count, [](gfx::Pixel p) { return gfx::AlphaOf(p) == 255; });
}

}  // namespace

void PictureBox::SetPicture(const sys::Bytes& bytes) {
  bytes_ = bytes;
  Decode();
  Invalidate();
  ShowingChanged();
}

void PictureBox::Decode() {
  // The old picture goes first, so that two are never held at once.
  picture_.reset();
  picture_ = image::Animation::Open(bytes_, Rect().GetSize(), kKeptFramesBytes);
  FrameChanged();
}

void PictureBox::OnResized() {
  if (bytes_.empty()) return;
  Decode();
  ShowingChanged();
}

void PictureBox::FrameChanged() {
  // Scaling keeps an opaque picture opaque: the weights of each pixel add up to one.
  opaque_ = picture_ && (picture_->Current().opaque || AllOpaque(picture_->Current().bitmap));
}

void PictureBox::Paint(gfx::Painter& painter) {
  const image::Frame* frame = picture_ ? &picture_->Current() : nullptr;
  if (frame == nullptr || !opaque_) {
    const std::int32_t back = Template().backColor;
    painter.FillRect({0, 0, Rect().width, Rect().height},
                     back == kNoColor ? kSystemFace : gfx::PixelFromColorRef(back));
  }
  if (frame == nullptr) return;
  if (opaque_) {
    painter.CopyBitmap({0, 0}, frame->bitmap);
  } else {
    painter.DrawBitmap({0, 0}, frame->bitmap);
  }
}

void PictureBox::ShowingChanged() {
  const bool animated = picture_ && picture_->Animated();
  const bool showing = animated && Owner().Shown() && ShownOnScreen();
  if (showing == animating_) return;
  animating_ = showing;
  const ComponentRef self{Owner().Id(), Id()};
  if (showing) {
    Animate();
  } else {
    Application::Get().Timers().Cancel(self);
  }
}

void PictureBox::Animate() {
  Application& app = Application::Get();
  int delay = picture_->Current().delayMs;
  if (delay < kShortestFrameMs) delay = kDefaultFrameMs;
  app.Timers().Schedule({Owner().Id(), Id()}, app.Now() + delay);
}

void PictureBox::TimerFired() {
  if (!animating_ || !picture_) return;
  picture_->Advance();
  FrameChanged();
  Invalidate();
  if (picture_->Animated()) {
    Animate();
  } else {
    ShowingChanged();  // a GIF that no longer decodes stops at the frame it shows
  }
}

}  // namespace rh::gui
