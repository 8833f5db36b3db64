#include "windows/main_window.h"

#include "content/content_files.h"
#include "content/content_folder.h"
#include "content/heart_layout.h"
#include "content/show_colors.h"
#include "content/show_literals.h"
#include "show/flicker_worker.h"
#include "show/opening_sequence.h"
#include "show/rose_messages.h"
#include "show/window_names.h"
#include "state/show_state.h"
#include "windows/subtitle_window.h"
#include "windows/window_settings.h"

namespace roseheart {
namespace {

namespace gui = rh::gui;

gui::WindowTemplate MakeMainWindow() {
  gui::WindowTemplate w = ShowWindowSettings(kMainWindowName);
  // Never drawn (the window has no caption bar): it names the show to task switchers.
  w.caption = "Roseheart";
  w.onCreated = OnMainWindowCreated;
  w.onFirstActivated = OnMainWindowFirstActivated;
  w.onDestroying = OnMainWindowDestroying;

  gui::ComponentTemplate menu;
  menu.name = kMenuName;
  menu.kind = gui::ComponentKind::Menu;
  menu.caption = kMenuCaption;
  menu.visible = false;

  gui::ComponentTemplate exitItem;
  exitItem.name = kExitItemName;
  exitItem.kind = gui::ComponentKind::MenuItem;
  exitItem.container = kMenuName;
  exitItem.caption = kExitItemCaption;
  exitItem.visible = true;
  exitItem.onSelected = OnExitItemSelected;

  gui::ComponentTemplate nameLabel;
  nameLabel.name = kNameLabelName;
  nameLabel.kind = gui::ComponentKind::TransparentLabel;
  nameLabel.container = kBackgroundName;
  nameLabel.rect = {-32, 40, 344, 32};
  nameLabel.visible = false;
  nameLabel.caption = kNameLabelCaption;
  nameLabel.textColor = kTemplateTextColor;
  nameLabel.font = {kSongTypeface, 14, true};
  nameLabel.layout = rh::text::Layout::SingleLineCentred;

  gui::ComponentTemplate rose;
  rose.name = kTemplateRoseName;
  rose.kind = gui::ComponentKind::PictureButton;
  rose.container = kBackgroundName;
  rose.rect = {56, 8, 100, 100};
  rose.visible = false;
  rose.tag = "1";
  rose.onClick = OnRoseClick;

  gui::ComponentTemplate background;
  background.name = kBackgroundName;
  background.kind = gui::ComponentKind::PictureBox;
  background.rect = {56, 40, 240, 136};
  background.visible = true;
  background.backColor = kLightGrey;
  background.onDoubleClick = OnBackgroundDoubleClick;
  background.onRightButtonUp = OnBackgroundRightButtonUp;

  w.components = {menu, exitItem, nameLabel, rose, background};
  return w;
}

}  // namespace

const gui::WindowTemplate& MainWindow() {
  static const gui::WindowTemplate window = MakeMainWindow();
  return window;
}

void OnMainWindowCreated() {
  ShowState& state = TheShowState();
  LoadShowContent();
  state.screenSize.width = gui::ScreenWidth();
  state.screenSize.height = gui::ScreenHeight();

  const gui::WindowRef main = MainWindowRef();
  gui::Move(main, 0, 0, state.screenSize.width, state.screenSize.height);
  const gui::ComponentRef background = MainComponent(kBackgroundName);
  gui::Move(background, 0, 0, state.screenSize.width, state.screenSize.height);
  gui::SetPicture(background, state.pictureSet.background);

  const gui::ComponentRef rose = MainComponent(kTemplateRoseName);
  gui::SetNormalImage(rose, state.pictureSet.roseNormal);
  gui::SetHotImage(rose, state.pictureSet.roseFocus);
  gui::SetPressedImage(rose, state.pictureSet.roseNormal);
  gui::SetTransparentColor(rose, kMagenta);

  CopyHeartTables(state.heartLayout);

  gui::PlayMusic(ContentFilePath(ContentPath(kContentFolder), kMusicFile), -1);

  const gui::WindowRef subtitle = gui::LoadWindow(SubtitleWindow());
  const gui::ComponentRef subtitleLabel = gui::ComponentOf(subtitle, kSubtitleLabelName);
  gui::SetCaption(subtitleLabel, state.showTexts.subtitleText);
  gui::SetTextColor(subtitleLabel, state.showTexts.textColor);
  gui::SetTextColor(MainComponent(kNameLabelName), state.showTexts.textColor);
}

void OnBackgroundRightButtonUp(const gui::MouseArgs& /*args*/) {
  gui::PopupMenu(MainWindowRef(), MainComponent(kMenuName));
}

void OnExitItemSelected() { gui::EndProgram(0); }

void OnMainWindowDestroying() { EndFlickerWorker(); }

}  // namespace roseheart
