/*
 * Runs the show's opening on the UI thread, in a fixed order. It marks the heart as being drawn,
 * moves the subtitle window up and off the screen and destroys it, pins the main window on top,
 * and centres the name label. It then copies the template rose onto every remaining heart point,
 * numbering and collecting each copy in roseList. Only after that does it show the name, let Esc
 * close the window and start the highlight. ProcessPendingEvents between the steps keeps the
 * window painting and answering while the sequence blocks the UI thread.
 */
#include "show/opening_sequence.h"

#include <algorithm>
#include <limits>

#include "content/content_folder.h"
#include "content/heart_layout.h"
#include "content/show_colors.h"
#include "platform/sys/number_to_text.h"
#include "show/flicker_worker.h"
#include "show/window_names.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

namespace gui = rh::gui;

// Height allowed for one subtitle line when sizing the climb.
constexpr double kSubtitleLineHeight = 21.0;

void ScrollSubtitles() {
  ShowState& state = TheShowState();
  const int width = state.screenSize.width;
  const int height = state.screenSize.height;
  const int lines = CountLines(state.showTexts.subtitleText);
  // Truncated toward zero; a subtitle of more lines than an int can count steps for is held at
  // the largest count rather than overflowing.
  const int steps = static_cast<int>(std::min(lines * kSubtitleLineHeight + height,
                                              double{std::numeric_limits<int>::max()}));
  // With 10 subtitle lines on a 768-pixel screen, steps is 210 + 768 = 978, so the window's top
  // goes from 767 down to -210.
  for (int i = 1; i <= steps; ++i) {
    gui::Move(SubtitleWindowRef(), 0, static_cast<int>(height - i), width, height);
    gui::ProcessPendingEvents();
    gui::Wait(state.delaySet.subtitleStepMs);
  }
  gui::DestroyWindow(SubtitleWindowRef());
}

// Gives the name label the name and centres the label's rectangle (not the text) on the screen.
void PlaceName() {
  ShowState& state = TheShowState();
  const gui::ComponentRef label = MainComponent(kNameLabelName);
  gui::SetCaption(label, state.showTexts.nameText);
  const int w = gui::Width(label);
  const int h = gui::Height(label);
  // The offset comes from the label's size after the caption is set, so on a 1024-wide screen a
  // 200-wide label is placed at left 412.
  gui::Move(label, static_cast<int>(state.screenSize.width / 2.0 - w / 2.0),
            static_cast<int>(state.screenSize.height / 2.0 - h / 2.0));
}

void MoveToHeartPoint(gui::ComponentRef rose, int point) {
  const ShowState& state = TheShowState();
  const HeartPosition at = HeartPointPosition(state.heartLayout, point, state.screenSize.width,
                                              state.screenSize.height);
  gui::Move(rose, at.left, at.top);
}

void DrawHeart() {
  ShowState& state = TheShowState();
  const gui::ComponentRef templateRose = MainComponent(kTemplateRoseName);
  MoveToHeartPoint(templateRose, 1);
  gui::SetVisible(templateRose, true);

  // The subtraction is done in double, so an empty HeartX gives -1 and no copies instead of
  // wrapping the unsigned size. Thirty points give 29 copies, because the template itself stands
  // on point 1.
  const int copies = static_cast<int>(state.heartLayout.HeartX.size() - 1.0);
  for (int j = 1; j <= copies; ++j) {
    gui::ProcessPendingEvents();
    gui::Wait(state.delaySet.paintingStepMs);
    state.currentRose = gui::CopyComponent(templateRose);
    gui::SetTransparentColor(state.currentRose, kMagenta);
    gui::SetNormalImage(state.currentRose, state.pictureSet.roseNormal);
    gui::SetHotImage(state.currentRose, state.pictureSet.roseFocus);
    gui::SetPressedImage(state.currentRose, state.pictureSet.roseNormal);
    MoveToHeartPoint(state.currentRose, j + 1);
    // Copy j stands on point j + 1 and carries that number as its tag, which OnRoseClick turns
    // into the message line to show.
    gui::SetTag(state.currentRose, rh::sys::NumberToText(j + 1.0));
    gui::SetVisible(state.currentRose, true);
    // The list grows only here, which is why a worker must not run before the loop ends.
    state.roseList.push_back(state.currentRose);
  }
}

}  // namespace

void OnMainWindowFirstActivated() { RunOpeningSequence(); }

void RunOpeningSequence() {
  // This comes first, so that a resume by double-click during the drawing only clears the stop and
  // never starts a worker while roseList grows.
  HeartIsBeingDrawn();
  ScrollSubtitles();

  gui::SetAlwaysOnTop(MainWindowRef(), true);
  PlaceName();

  DrawHeart();

  PlaceName();
  gui::SetVisible(MainComponent(kNameLabelName), true);
  gui::SetEscCloses(MainWindowRef(), true);
  // Called only once roseList is final, so the worker sees every rose.
  StartHighlightOnCompleteHeart();
}

}  // namespace roseheart
