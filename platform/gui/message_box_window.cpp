/*
 * Lays out and draws the message box. LayOut sizes a text column from the widest paragraph,
 * estimates the wrapped line count and places the title, icon, text and button. The constructor
 * builds the dialog window from that layout. Paint redraws everything from the stored layout. A
 * left click on the button, Enter, Esc or a close request sets a flag that the caller polls
 * through Closed().
 */
#include "platform/gui/message_box_window.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/runtime.h"
#include "platform/gui/system_colors.h"
#include "platform/gui/system_font.h"
#include "platform/gui/text_measure.h"
#include "platform/text/shared_renderer.h"

namespace rh::gui {
namespace {

// "确定" (OK)
constexpr const char* kOkCaption = "\xc8\xb7\xb6\xa8";

constexpr int kTitleHeight = 24;
constexpr int kPadding = 16;
constexpr int kIconSize = 32;
constexpr int kMinTextWidth = 160;
constexpr int kMaxTextWidth = 440;
constexpr int kLineHeight = 20;
constexpr gfx::Size kButtonSize{80, 26};
constexpr gfx::Pixel kIconRed = gfx::MakePixel(0xD8, 0x20, 0x20);

backend::WindowSpec SpecOf(const std::string& gbkTitle, const MessageBoxWindow::Layout& layout) {
  backend::WindowSpec wanted;
  wanted.rect = layout.screenRect;
  wanted.role = backend::WindowRole::Dialog;
  wanted.showInTaskbar = true;
  wanted.alwaysOnTop = true;
  wanted.titleUtf8 = text::GbkToUtf8(gbkTitle);
  return wanted;
}

// A red disc with a white cross, drawn pixel by pixel into the icon's square.
void PaintErrorIcon(gfx::Painter& painter, gfx::Rect icon) {
  // For a 32-pixel icon the centre is 15.5 and the radius 16, so the disc is symmetric about the
  // middle pair of pixels.
  const double centre = (icon.width - 1) / 2.0;
  const double radius = icon.width / 2.0;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const double dx = x - centre, dy = y - centre;
      if (dx * dx + dy * dy > radius * radius) continue;
      // Near either diagonal (|dx| and |dy| within 2.5 of each other) and under half the radius,
      // so for a 32-pixel icon each arm reaches 8 pixels from the centre.
      const bool onCross = std::abs(std::abs(dx) - std::abs(dy)) < 2.5 &&
                           std::max(std::abs(dx), std::abs(dy)) < radius * 0.5;
      painter.FillRect({icon.x + x, icon.y + y, 1, 1}, onCross ? kSystemHighlightText : kIconRed);
    }
  }
}

void PaintText(gfx::Painter& painter, std::string_view gbk, gfx::Rect box, text::Layout layout,
               gfx::Pixel color) {
  // Empty text or an empty box draws nothing, and a render that gives no mask is skipped too.
  if (gbk.empty() || box.IsEmpty()) return;
  auto mask = text::RenderText(gbk, kSystemFont, layout, box.GetSize());
  if (mask) painter.DrawMask(box.TopLeft(), *mask, color);
}

}  // namespace

MessageBoxWindow::Layout MessageBoxWindow::LayOut(const std::string& gbkText, unsigned flags,
                                                  const std::string& gbkTitle, gfx::Size screen) {
  int widest = 0;
  std::vector<int> widths;
  for (std::string_view line : SplitParagraphs(gbkText)) {
    widths.push_back(MeasureLine(line, kSystemFont));
    widest = std::max(widest, widths.back());
  }
  // The widest paragraph plus 8, held between 160 and 440: a 500-pixel line gives 440, a 30-pixel
  // one gives 160.
  const int textWidth = std::clamp(widest + 8, kMinTextWidth, kMaxTextWidth);
  int lines = 0;
  bool wrapped = false;
  for (int width : widths) {
    // Ceiling division with at least one line, so an empty paragraph still takes a line; width 900
    // at a text width of 440 needs (900+439)/440 = 3 lines.
    const int needed = std::max(1, (width + textWidth - 1) / textWidth);
    wrapped = wrapped || needed > 1;
    lines += needed;
  }
  // Breaks at word edges may take a line more than the widths alone say.
  if (wrapped) ++lines;
  const int textHeight = lines * kLineHeight;
  // An icon shifts the text 44 pixels right and makes the body at least 32 pixels high.
  const bool icon = (flags & kMbIconError) != 0;
  const int textLeft = kPadding + (icon ? kIconSize + 12 : 0);
  const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
  const int titleWidth = MeasureLine(gbkTitle, kSystemFont) + 2 * kPadding;
  const int width = std::max(textLeft + textWidth + kPadding, titleWidth);
  // One line without an icon gives 24 + 16 + 20 + 16 + 26 + 12 = 114 pixels.
  const int height = kTitleHeight + kPadding + bodyHeight + kPadding + kButtonSize.height + 12;

  Layout layout;
  layout.screenRect = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
  layout.title = {0, 0, width, kTitleHeight};
  if (icon) layout.icon = {kPadding, kTitleHeight + kPadding, kIconSize, kIconSize};
  layout.text = {textLeft, kTitleHeight + kPadding, textWidth, textHeight};
  layout.button = {(width - kButtonSize.width) / 2, height - 12 - kButtonSize.height,
                   kButtonSize.width, kButtonSize.height};
  return layout;
}

MessageBoxWindow::MessageBoxWindow(backend::Backend& backend, const std::string& gbkText,
                                   unsigned flags, const std::string& gbkTitle)
    : MessageBoxWindow(backend, gbkText, gbkTitle,
                       LayOut(gbkText, flags, gbkTitle, backend.ScreenSize())) {}

MessageBoxWindow::MessageBoxWindow(backend::Backend& backend, const std::string& gbkText,
                                   const std::string& gbkTitle, const Layout& layout)
    : Surface(backend, SpecOf(gbkTitle, layout)),
      text_(gbkText),
      title_(gbkTitle),
      layout_(layout) {}

// Ignores the damaged area and redraws the whole box: a one-pixel frame, the face, the title, the
// icon only when there is one, the text and the button, whose colours change while it is held.
void MessageBoxWindow::Paint(gfx::Painter& painter, gfx::Rect /*area*/) {
  const gfx::Size size = GetSize();
  painter.FillRect({0, 0, size.width, size.height}, kSystemFrame);
  painter.FillRect({1, 1, size.width - 2, size.height - 2}, kSystemFace);
  painter.FillRect(layout_.title, kSystemHighlight);
  PaintText(painter, title_, layout_.title, text::Layout::SingleLineCentred, kSystemHighlightText);
  if (!layout_.icon.IsEmpty()) PaintErrorIcon(painter, layout_.icon);
  PaintText(painter, text_, layout_.text, text::Layout::WrappedCentred, kSystemText);
  const gfx::Rect button = layout_.button;
  painter.FillRect(button, held_ ? kSystemHighlight : kSystemFrame);
  painter.FillRect({button.x + 1, button.y + 1, button.width - 2, button.height - 2},
                   held_ ? kSystemHighlightText : kSystemFace);
  PaintText(painter, kOkCaption, button, text::Layout::SingleLineCentred, kSystemText);
}

// Only the button's rectangle is damaged, since nothing else depends on held_.
void MessageBoxWindow::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  Damage(layout_.button);
}

void MessageBoxWindow::HandleInput(const backend::InputEvent& event) {
  const bool onButton = layout_.button.Contains(event.position);
  switch (event.kind) {
    case backend::InputKind::ButtonDown:
      if (event.button == backend::MouseButton::Left && onButton) SetHeld(true);
      break;
    case backend::InputKind::ButtonUp:
      if (event.button != backend::MouseButton::Left) break;
      // Closes only when a press that armed the button is released over it; any left release
      // disarms it.
      if (held_ && onButton) closed_ = true;
      SetHeld(false);
      break;
    case backend::InputKind::CloseRequest:
      closed_ = true;
      break;
    default:
      // Other kinds, keys included, go the same way as input aimed at other surfaces while this
      // box is modal.
      HandleForeignInput(event);
      break;
  }
}

void MessageBoxWindow::HandleForeignInput(const backend::InputEvent& event) {
  // Only a key-down of Enter or Esc closes the box; everything else is ignored here.
  if (event.kind != backend::InputKind::KeyDown) return;
  if (event.key == backend::Key::Enter || event.key == backend::Key::Escape) closed_ = true;
}

}  // namespace rh::gui
