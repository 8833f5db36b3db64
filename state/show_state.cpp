#include "state/show_state.h"

namespace roseheart {
namespace {

ShowState showState;

// Swapping with a new value frees the memory too, which clear() would keep.
template <typename T>
void Release(T& value) {
  T().swap(value);
}

}  // namespace

ShowState& TheShowState() {
  return showState;
}

void InitShowState() {
  showState.pictureSet = {};
  showState.roseList = {};
  showState.delaySet = {};
  showState.screenSize = {};
  showState.heartLayout = {};
  showState.showTexts = {};
  showState.messageLines = {};
}

void ResetShowStateForNewRun() {
  showState.flickerStop = 0;
  showState.flickerWorker = {};
  showState.currentRose = {};
}

void FreeShowState() {
  Release(showState.pictureSet.background);
  Release(showState.pictureSet.roseNormal);
  Release(showState.pictureSet.roseFocus);
  Release(showState.roseList);
  Release(showState.heartLayout.HeartX);
  Release(showState.heartLayout.HeartY);
  Release(showState.showTexts.subtitleText);
  Release(showState.showTexts.nameText);
  // Destroying the list releases each line, then the list.
  Release(showState.messageLines);
}

}  // namespace roseheart
