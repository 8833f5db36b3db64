#include "tests/gui/loop_fixture.h"

namespace rh::test {
namespace {

void OnRoseClick() {
  LoopStage::log.push_back("click");
  if (LoopStage::onRoseClick != nullptr) LoopStage::onRoseClick();
}

void OnBoxRightUp(const gui::MouseArgs&) {
  LoopStage::log.push_back("popup");
  gui::PopupMenu(gui::FindWindow(LoopStage::Template().name), LoopStage::Menu());
  LoopStage::log.push_back("returned");
}

void OnFirst() {
  LoopStage::log.push_back("selected first");
}
void OnThird() {
  LoopStage::log.push_back("selected third");
}
void OnDestroying() {
  LoopStage::log.push_back("destroying");
}

gui::ComponentTemplate Item(const std::string& caption, bool visible, gui::Handler handler) {
  gui::ComponentTemplate item;
  item.name = caption;
  item.kind = gui::ComponentKind::MenuItem;
  item.container = "menu";
  item.caption = caption;
  item.visible = visible;
  item.onSelected = handler;
  return item;
}

}  // namespace

std::vector<std::string> LoopStage::log;
void (*LoopStage::onRoseClick)() = nullptr;

const gui::WindowTemplate& LoopStage::Template() {
  static const gui::WindowTemplate stage = [] {
    gui::WindowTemplate w;
    w.name = "loops";
    w.rect = {0, 0, 400, 300};
    w.startCentred = false;
    w.onDestroying = OnDestroying;
    gui::ComponentTemplate menu;
    menu.name = "menu";
    menu.kind = gui::ComponentKind::Menu;
    menu.visible = false;
    gui::ComponentTemplate rose;
    rose.name = "rose";
    rose.kind = gui::ComponentKind::PictureButton;
    rose.container = "box";
    rose.rect = {100, 100, 100, 100};
    rose.tag = "1";
    rose.onClick = OnRoseClick;
    gui::ComponentTemplate box;
    box.name = "box";
    box.kind = gui::ComponentKind::PictureBox;
    box.rect = {0, 0, 400, 300};
    box.backColor = 0xC0C0C0;
    box.onRightButtonUp = OnBoxRightUp;
    w.components = {menu,
                    Item("first", true, OnFirst),
                    Item("second", false, OnFirst),
                    Item("third", true, OnThird),
                    rose,
                    box};
    return w;
  }();
  return stage;
}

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
