// Loops, popup menus and message boxes.
#include <string>
#include <vector>

#include "platform/gui/cross_thread_call.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/lookup.h"
#include "platform/gui/menu.h"
#include "platform/gui/message_box_window.h"
#include "platform/gui/modal_scope.h"
#include "platform/gui/popup_menu_window.h"
#include "platform/gui/runtime.h"

namespace rh::gui {
namespace {

// The popup menu's top-left corner lies this far right of and below the pointer.
constexpr int kPopupOffset = 3;

void RaiseSelected(ComponentRef item) {
  Component* live = LiveComponent(item);
  if (live == nullptr) return;
  // The item is looked up again when the posted call runs, so an item destroyed in the meantime
  // raises nothing. An item without a selected handler also raises nothing.
  if (Handler handler = live->Template().onSelected) Application::Get().CallHandler(item, handler);
}

}  // namespace

void ProcessPendingEvents() {
  OnUiThread([] { event_loop::ProcessPending(); });
}

void RunMessageLoop() {
  // The condition is checked as events run, so handlers that destroy the last window end the call.
  OnUiThread([] { event_loop::RunUntil([] { return Application::Get().Windows().Empty(); }); });
}

void PopupMenu(WindowRef window, ComponentRef menu) {
  OnUiThread([window, menu] {
    Application& app = Application::Get();
    auto* liveMenu = LiveAs<Menu>(menu);
    if (LiveWindow(window) == nullptr || liveMenu == nullptr) return;
    std::vector<PopupMenuWindow::Item> items;
    // The captions are kept in a second list because the items are moved into the popup before the
    // observer is told.
    std::vector<std::string> captions;
    for (Component* item : liveMenu->VisibleItems()) {
      items.push_back({item->Template().caption, {menu.window, item->Id()}});
      captions.push_back(item->Template().caption);
    }
    // With no visible item, no popup opens and no selected event follows.
    if (items.empty()) return;
    const gfx::Point pointer = app.Backend().PointerPosition();
    PopupMenuWindow popup(app.Backend(), std::move(items),
                          {pointer.x + kPopupOffset, pointer.y + kPopupOffset});
    ComponentRef chosen;
    {
      // The inner block ends the modal scope before the chosen item's event is posted.
      ModalScope scope(popup);
      popup.Show(true);
      app.ObserverOrNone().PopupMenuOpened(app.Now(), popup.ScreenRect().TopLeft(), captions);
      // This processes events in a nested loop until HandleInput or HandleForeignInput sets the
      // popup's closed flag.
      event_loop::RunUntil([&] { return popup.Closed(); });
      chosen = popup.Chosen();
    }
    // The chosen item's event comes after the popup has gone and this call has returned.
    if (chosen != ComponentRef{}) PostToUiThread([chosen] { RaiseSelected(chosen); });
  });
}

int MessageBox(const std::string& gbkText, unsigned flags, const std::string& gbkTitle) {
  return OnUiThread([gbkText, flags, gbkTitle] {
    Application& app = Application::Get();
    MessageBoxWindow box(app.Backend(), gbkText, flags, gbkTitle);
    {
      ModalScope scope(box);
      box.Show(true);
      app.Backend().RaiseWindow(box.Native());
      app.ObserverOrNone().MessageBoxShown(app.Now(), gbkTitle, gbkText, flags, box.ScreenRect());
      event_loop::RunUntil([&] { return box.Closed(); });
    }
    app.ObserverOrNone().MessageBoxClosed(app.Now());
    // The box has only OK, so every way of closing it returns 1.
    return 1;
  });
}

}  // namespace rh::gui
