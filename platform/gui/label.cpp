/*
 * The rendered caption is cached as an alpha mask and rebuilt lazily on the next paint after the
 * caption or the size changes; the text colour is applied only when the mask is drawn, so a colour
 * change repaints without rendering again.
 */
#include "platform/gui/label.h"

#include "platform/gfx/color.h"
#include "platform/text/shared_renderer.h"

namespace rh::gui {

Label::Label(Window& window, std::uint32_t id, const ComponentTemplate& from)
    : Component(window, id, from), caption_(from.caption), textColor_(from.textColor) {}

void Label::SetCaption(sys::SharedText gbk) {
  // An equal caption is a no-op, so it neither drops the mask nor repaints.
  if (gbk == caption_) return;
  caption_ = std::move(gbk);
  mask_.reset();
  Invalidate();
}

void Label::SetTextColor(std::int32_t colorRef) {
  if (colorRef == textColor_) return;
  textColor_ = colorRef;
  Invalidate();
}

void Label::Paint(gfx::Painter& painter) {
  if (Template().backColor != kNoColor) {
    painter.FillRect({0, 0, Rect().width, Rect().height},
                     gfx::PixelFromColorRef(Template().backColor));
  }
  PaintText(painter);
}

void Label::PaintText(gfx::Painter& painter) {
  if (caption_.empty() || Rect().IsEmpty()) return;
  if (!mask_) {
    mask_ = text::RenderText(caption_.View(), Template().font, Template().layout, Rect().GetSize());
  }
  if (mask_) painter.DrawMask({0, 0}, *mask_, gfx::PixelFromColorRef(textColor_));
}

}  // namespace rh::gui
