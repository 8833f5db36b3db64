#include "show/flicker_worker.h"

#include "platform/gui/runtime.h"
#include "show/window_names.h"
#include "state/list_access.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

namespace gui = rh::gui;

// The value that asks a running worker to stop.
constexpr std::int32_t kStopRequested = 25;

// Whether the opening sequence has completed the heart. It is the sequence's own mark, not part
// of what the show's routines share, so it stays out of the state record.
bool heartComplete = false;

void StartFlickerWorker() { TheShowState().flickerWorker = gui::StartThread(FlickerLoop); }

}  // namespace

void FlickerLoop() {
  // Everything read here was complete before the first worker started and stays unchanged
  // while any worker runs; flickerStop is the one shared value, and it is atomic.
  const ShowState& state = TheShowState();
  const gui::ComponentRef templateRose = MainComponent(kTemplateRoseName);
  for (;;) {
    if (state.flickerStop != 0) return;
    gui::SetNormalImage(templateRose, state.pictureSet.roseFocus);
    const int count = static_cast<int>(state.roseList.size());
    for (int i = 1; i <= count; ++i) {
      gui::SetNormalImage(At(state.roseList, i), state.pictureSet.roseFocus);
      gui::SetNormalImage(i == 1 ? templateRose : At(state.roseList, i - 1),
                          state.pictureSet.roseNormal);
      if (state.flickerStop != 0) {
        gui::SetNormalImage(At(state.roseList, i), state.pictureSet.roseNormal);
        break;
      }
      gui::Wait(state.delaySet.flickerStepMs);
    }
    gui::SetNormalImage(At(state.roseList, static_cast<int>(state.roseList.size())),
                        state.pictureSet.roseNormal);
  }
}

void HeartIsBeingDrawn() { heartComplete = false; }

void StartHighlightOnCompleteHeart() {
  heartComplete = true;
  StartFlickerWorker();
}

void EndFlickerWorker() { gui::EndThread(TheShowState().flickerWorker); }

void OnBackgroundDoubleClick() {
  ShowState& state = TheShowState();
  if (state.flickerStop == 0) {
    state.flickerStop = kStopRequested;
    return;
  }
  state.flickerStop = 0;
  // While the heart is still being drawn, the sequence's own start at its end is the one that
  // begins the highlight.
  if (!heartComplete) return;
  // A worker that has not reached its next check yet would never see the stop that the resume
  // just cleared; end it, so that only one worker runs and flickerWorker names it. An ended
  // worker leaves its rose lit, so every rose goes back to its plain picture first and the new
  // lap lights exactly one. Roses that show it already do not change.
  EndFlickerWorker();
  gui::SetNormalImage(MainComponent(kTemplateRoseName), state.pictureSet.roseNormal);
  for (const gui::ComponentRef rose : state.roseList) {
    gui::SetNormalImage(rose, state.pictureSet.roseNormal);
  }
  StartFlickerWorker();
}

}  // namespace roseheart
