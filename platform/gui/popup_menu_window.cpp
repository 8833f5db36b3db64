/*
 * Lays out, paints and drives a popup menu window. SpecOf sizes the window from the widest caption
 * and the item count, and pulls it back onto the screen before the Surface is built. ItemRect
 * places each item as a fixed-height row inside the border, and both hit testing and painting go
 * through it. A pointer move updates the hovered row and damages only the old and new rows. A
 * button release over an item records its component and sets closed_, which the caller polls.
 */
#include "platform/gui/popup_menu_window.h"

#include <algorithm>

#include "platform/gui/system_colors.h"
#include "platform/gui/system_font.h"
#include "platform/gui/text_measure.h"
#include "platform/text/shared_renderer.h"

namespace rh::gui {
namespace {

constexpr int kItemHeight = 22;
constexpr int kBorder = 2;
constexpr int kTextInset = 24;
constexpr int kMinWidth = 100;

backend::WindowSpec SpecOf(const std::vector<PopupMenuWindow::Item>& items, gfx::Point topLeft,
                           gfx::Size screen) {
  int widest = 0;
  for (const auto& item : items) widest = std::max(widest, MeasureLine(item.gbkCaption, kSystemFont));
  // For example, a 60-pixel caption gives max(100, 60 + 48 + 4) = 112 pixels wide, and three items
  // give 3 * 22 + 4 = 70 pixels high.
  const int width = std::max(kMinWidth, widest + 2 * kTextInset + 2 * kBorder);
  const int height = static_cast<int>(items.size()) * kItemHeight + 2 * kBorder;
  // As menus do, a popup that would leave the screen is moved in.
  gfx::Point at = topLeft;
  // Only the right and bottom edges are checked. A popup larger than the screen is pinned at 0.
  if (at.x + width > screen.width) at.x = std::max(0, screen.width - width);
  if (at.y + height > screen.height) at.y = std::max(0, screen.height - height);
  backend::WindowSpec wanted;
  wanted.rect = {at.x, at.y, width, height};
  wanted.role = backend::WindowRole::PopupMenu;
  wanted.alwaysOnTop = true;
  return wanted;
}

}  // namespace

PopupMenuWindow::PopupMenuWindow(backend::Backend& backend, std::vector<Item> items,
                                 gfx::Point topLeft)
    : Surface(backend, SpecOf(items, topLeft, backend.ScreenSize())), items_(std::move(items)) {}

gfx::Rect PopupMenuWindow::ItemRect(int index) const {
  // Rows sit inside the 2-pixel border, so each row is 4 pixels narrower than the window and row 0
  // starts at y 2.
  return {kBorder, kBorder + index * kItemHeight, GetSize().width - 2 * kBorder, kItemHeight};
}

int PopupMenuWindow::ItemAt(gfx::Point point) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (ItemRect(i).Contains(point)) return i;
  }
  // A point on the border lies in no row and also gives -1.
  return -1;
}

void PopupMenuWindow::Hover(int index) {
  // Moves within one row cause no repaint.
  if (index == hovered_) return;
  if (hovered_ >= 0) Damage(ItemRect(hovered_));
  hovered_ = index;
  if (hovered_ >= 0) Damage(ItemRect(hovered_));
}

void PopupMenuWindow::Paint(gfx::Painter& painter, gfx::Rect area) {
  const gfx::Size size = GetSize();
  painter.FillRect({0, 0, size.width, size.height}, kSystemFrame);
  painter.FillRect({1, 1, size.width - 2, size.height - 2}, kSystemFace);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const gfx::Rect row = ItemRect(i);
    // Rows outside the area to repaint skip text rendering.
    if (!row.Intersects(area)) continue;
    const bool lit = i == hovered_;
    if (lit) painter.FillRect(row, kSystemHighlight);
    auto mask = text::RenderText(items_[i].gbkCaption, kSystemFont, text::Layout::SingleLineCentred,
                                 {row.width - 2 * kTextInset, row.height});
    if (mask) {
      painter.DrawMask({row.x + kTextInset, row.y}, *mask,
                       lit ? kSystemHighlightText : kSystemText);
    }
  }
}

void PopupMenuWindow::HandleInput(const backend::InputEvent& event) {
  switch (event.kind) {
    case backend::InputKind::PointerMove:
      Hover(ItemAt(event.position));
      break;
    case backend::InputKind::ButtonDown:
      // A press inside the popup does nothing; only the release chooses.
      break;
    case backend::InputKind::ButtonUp: {
      const int index = ItemAt(event.position);
      // A release off the items, or one with the middle button, leaves the popup open.
      if (index < 0 || event.button == backend::MouseButton::Middle) break;
      chosen_ = items_[index].component;
      closed_ = true;
      break;
    }
    default:
      // Keys and close requests take the same path as input meant for other windows.
      HandleForeignInput(event);
      break;
  }
}

void PopupMenuWindow::HandleForeignInput(const backend::InputEvent& event) {
  // Presses on the popup itself stop in HandleInput, so any press that arrives here counts as
  // outside the popup.
  const bool pressElsewhere = event.kind == backend::InputKind::ButtonDown;
  const bool escape =
      event.kind == backend::InputKind::KeyDown && event.key == backend::Key::Escape;
  if (pressElsewhere || escape || event.kind == backend::InputKind::CloseRequest) closed_ = true;
}

}  // namespace rh::gui
