/*
 * Builds the main window's template once and handles its events. Creation loads the content,
 * stretches the window and background over the screen, gives the template rose its images, copies
 * the heart tables, starts the music, and loads the subtitle window with the subtitle text in its
 * label. A right-click on the background opens the menu as a popup, whose one item ends the
 * program; destruction ends the flicker worker.
 */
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

  // The name label and template rose sit inside the background and start hidden; the menu is
  // hidden too and appears only as a popup.
  w.components = {
      {.name = kMenuName,
       .kind = gui::ComponentKind::Menu,
       .visible = false,
       .caption = kMenuCaption},
      {.name = kExitItemName,
       .kind = gui::ComponentKind::MenuItem,
       .container = kMenuName,
       .visible = true,
       .caption = kExitItemCaption,
       .onSelected = OnExitItemSelected},
      {.name = kNameLabelName,
       .kind = gui::ComponentKind::TransparentLabel,
       .container = kBackgroundName,
       .rect = {-32, 40, 344, 32},
       .visible = false,
       .caption = kNameLabelCaption,
       .textColor = kTemplateTextColor,
       .font = {kSongTypeface, 14, true},
       .layout = rh::text::Layout::SingleLineCentred},
      {.name = kTemplateRoseName,
       .kind = gui::ComponentKind::PictureButton,
       .container = kBackgroundName,
       .rect = {56, 8, 100, 100},
       .visible = false,
       .tag = "1",
       .onClick = OnRoseClick},
      {.name = kBackgroundName,
       .kind = gui::ComponentKind::PictureBox,
       .rect = {56, 40, 240, 136},
       .visible = true,
       .backColor = kLightGrey,
       .onDoubleClick = OnBackgroundDoubleClick,
       .onRightButtonUp = OnBackgroundRightButtonUp},
  };
  return w;
}

}  // namespace

const gui::WindowTemplate& MainWindow() {
  // Built on the first call only; every later call returns the same template.
  static const gui::WindowTemplate window = MakeMainWindow();
  return window;
}

void OnMainWindowCreated() {
  ShowState& state = TheShowState();
  // Content is loaded first, since every later step reads pictures, texts or the heart layout from
  // the state it fills.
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
  // The pressed image is the normal one, so pressing drops the hot highlight.
  gui::SetPressedImage(rose, state.pictureSet.roseNormal);
  // kMagenta is keyed out as transparent, the same key the subtitle window uses for its label's
  // background.
  gui::SetTransparentColor(rose, kMagenta);

  CopyHeartTables(state.heartLayout);

  gui::PlayMusic(ContentFilePath(ContentPath(kContentFolder), kMusicFile), -1);

  const gui::WindowRef subtitle = gui::LoadWindow(SubtitleWindow());
  const gui::ComponentRef subtitleLabel = gui::ComponentOf(subtitle, kSubtitleLabelName);
  // The label can take its text only once LoadWindow has created the subtitle window.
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
