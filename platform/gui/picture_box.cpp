#include "platform/gui/picture_box.h"

#include <algorithm>

#include "platform/gfx/scale.h"
#include "platform/gui/application.h"
#include "platform/gui/picture_source.h"
#include "platform/gui/system_colors.h"
#include "platform/gui/window.h"

namespace rh::gui {
namespace {

// Frames that ask for (almost) no delay play at this pace, as browsers do.
constexpr int kShortestFrameMs = 20;
constexpr int kDefaultFrameMs = 100;

bool AllOpaque(const gfx::Bitmap& bitmap) {
  const gfx::Pixel* pixels = bitmap.Data();
  const std::size_t count = static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::all_of(pixels, pixels + count, [](gfx::Pixel p) { return gfx::AlphaOf(p) == 255; });
}

}  // namespace

void PictureBox::SetPicture(std::span<const std::uint8_t> bytes) {
  bytes_.assign(bytes.begin(), bytes.end());
  Decode();
  Invalidate();
  ShowingChanged();
}

void PictureBox::Decode() {
  picture_ = PictureForBox(bytes_, Rect().GetSize());
  frame_ = 0;
  scaled_.assign(picture_ ? picture_->frames.size() : 0, std::nullopt);
}

void PictureBox::OnResized() {
  if (scaled_.empty()) return;  // no picture
  // A still picture kept only at the old size, or one reduced for a smaller box, is decoded
  // again.
  if (!picture_ || picture_->Width() < Rect().width || picture_->Height() < Rect().height) {
    Decode();
  } else {
    scaled_.assign(scaled_.size(), std::nullopt);
  }
}

const PictureBox::ScaledFrame* PictureBox::CurrentFrame() {
  if (frame_ >= scaled_.size()) return nullptr;
  std::optional<ScaledFrame>& slot = scaled_[frame_];
  if (!slot) {
    if (!picture_) return nullptr;
    const gfx::Bitmap& source = picture_->frames[frame_].bitmap;
    ScaledFrame frame;
    if (source.GetSize() == Rect().GetSize()) {
      frame.decoded = &source;
    } else {
      frame.scaled = gfx::ScaleTo(source, Rect().GetSize());
      if (!frame.scaled) return nullptr;
    }
    // Scaling keeps an opaque picture opaque: the weights of each pixel add up to one.
    frame.opaque = picture_->frames[frame_].opaque || AllOpaque(frame.Pixels());
    slot = std::move(frame);
    // Once scaled, a still picture is not needed at its decoded size: a photo of a camera's
    // size would otherwise hold more memory than the whole screen does.
    if (slot->scaled && picture_->frames.size() == 1) picture_.reset();
  }
  return &*slot;
}

void PictureBox::Paint(gfx::Painter& painter) {
  const ScaledFrame* frame = CurrentFrame();
  if (frame == nullptr || !frame->opaque) {
    const std::int32_t back = Template().backColor;
    painter.FillRect({0, 0, Rect().width, Rect().height},
                     back == kNoColor ? kSystemFace : gfx::PixelFromColorRef(back));
  }
  if (frame == nullptr) return;
  if (frame->opaque) {
    painter.CopyBitmap({0, 0}, frame->Pixels());
  } else {
    painter.DrawBitmap({0, 0}, frame->Pixels());
  }
}

void PictureBox::ShowingChanged() {
  const bool animated = picture_ && picture_->frames.size() > 1;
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
  int delay = picture_->frames[frame_].delayMs;
  if (delay < kShortestFrameMs) delay = kDefaultFrameMs;
  app.Timers().Schedule({Owner().Id(), Id()}, app.Now() + delay);
}

void PictureBox::TimerFired() {
  if (!animating_ || !picture_ || picture_->frames.empty()) return;
  frame_ = (frame_ + 1) % picture_->frames.size();
  Invalidate();
  Animate();
}

}  // namespace rh::gui
