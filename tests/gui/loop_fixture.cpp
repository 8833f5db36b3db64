/*
 * Builds the shared window for the loop tests and the handlers that record events in
 * LoopStage::log. The template is built once as a function-local static. Load clears the log,
 * loads that window, gives the rose a red picture and handles pending events. Rose and Menu look
 * components up through the window's name on each call, so they find whichever window of that name
 * is loaded. Tests that want the rose to do more set onRoseClick and clear it in TearDown.
 */
#include "tests/gui/loop_fixture.h"

namespace rh::test {
namespace {

void OnRoseClick() {
  LoopStage::log.push_back("click");
  // The extra hook runs after "click" is logged, so anything it logs comes after that entry.
  if (LoopStage::onRoseClick != nullptr) LoopStage::onRoseClick();
}

// PopupMenu returns before the chosen item's handler runs: the popup tests expect "popup" and
// "returned" before any "selected" entry.
void OnBoxRightUp(const gui::MouseArgs&) {
  LoopStage::log.push_back("popup");
  gui::PopupMenu(gui::FindWindow(LoopStage::Template().name), LoopStage::Menu());
  LoopStage::log.push_back("returned");
}

// Also the handler of the hidden "second" item, which the popup does not list.
void OnFirst() {
  LoopStage::log.push_back("selected first");
}
void OnThird() {
  LoopStage::log.push_back("selected third");
}
void OnDestroying() {
  LoopStage::log.push_back("destroying");
}

// Items have no rectangle; they belong to the "menu" component by container name.
gui::ComponentTemplate Item(const std::string& caption, bool visible, gui::Handler handler) {
  return {.name = caption,
          .kind = gui::ComponentKind::MenuItem,
          .container = "menu",
          .visible = visible,
          .caption = caption,
          .onSelected = handler};
}

}  // namespace

std::vector<std::string> LoopStage::log;
void (*LoopStage::onRoseClick)() = nullptr;

const gui::WindowTemplate& LoopStage::Template() {
  static const gui::WindowTemplate stage{
      .name = "loops",
      .rect = {0, 0, 400, 300},
      .startCentred = false,
      .components =
          {
              {.name = "menu", .kind = gui::ComponentKind::Menu, .visible = false},
              Item("first", true, OnFirst),
              Item("second", false, OnFirst),
              Item("third", true, OnThird),
              {.name = "rose",
               .kind = gui::ComponentKind::PictureButton,
               .container = "box",
               .rect = {100, 100, 100, 100},
               .tag = "1",
               .onClick = OnRoseClick},
              {.name = "box",
               .kind = gui::ComponentKind::PictureBox,
               .rect = {0, 0, 400, 300},
               .backColor = 0xC0C0C0,
               .onRightButtonUp = OnBoxRightUp},
          },
      .onDestroying = OnDestroying,
  };
  return stage;
}

// The log is cleared before loading so entries from an earlier test are gone; events are handled
// once so the rose's new picture is applied before the body continues.
gui::WindowRef LoopStage::Load() {
  log.clear();
  const gui::WindowRef window = gui::LoadWindow(Template());
  gui::SetNormalImage(Rose(), SolidPng(100, 100, kRed));
  gui::ProcessPendingEvents();
  return window;
}

gui::ComponentRef LoopStage::Rose() {
  return gui::ComponentOf(gui::FindWindow(Template().name), "rose");
}
gui::ComponentRef LoopStage::Menu() {
  return gui::ComponentOf(gui::FindWindow(Template().name), "menu");
}

}  // namespace rh::test
