/*
 * Fills every field of the shared show state and checks which fields InitShowState,
 * ResetShowStateForNewRun and FreeShowState each clear or keep. All three tests work on the one
 * object TheShowState returns, so each refills it first and no test depends on the order they run
 * in.
 */
#include "state/show_state.h"

#include <gtest/gtest.h>

namespace roseheart {
namespace {

// Gives every field a value different from its start value, so that a cleared field and a kept one
// can be told apart.
void FillEveryField(ShowState& state) {
  state.flickerStop = 25;
  state.flickerWorker = {7};
  state.pictureSet = {{1, 2}, {3}, {4}};
  state.roseList = {{1, 2}, {1, 3}};
  state.delaySet = {10, 300, 200};
  state.screenSize = {1024, 768};
  state.heartLayout = {{342, 307}, {81, 23}};
  state.showTexts = {"sub", "name", 255};
  state.messageLines = {"a|b", ""};
  state.currentRose = {1, 3};
}

TEST(ShowStateTest, InitEmptiesTheRecordsAndLeavesTheRest) {
  ShowState& state = TheShowState();
  FillEveryField(state);
  InitShowState();
  EXPECT_TRUE(state.pictureSet.background.empty());
  EXPECT_TRUE(state.pictureSet.roseNormal.empty());
  EXPECT_TRUE(state.pictureSet.roseFocus.empty());
  EXPECT_TRUE(state.roseList.empty());
  EXPECT_EQ(state.delaySet.subtitleStepMs, 0);
  EXPECT_EQ(state.delaySet.paintingStepMs, 0);
  EXPECT_EQ(state.delaySet.flickerStepMs, 0);
  EXPECT_EQ(state.screenSize.width, 0);
  EXPECT_EQ(state.screenSize.height, 0);
  EXPECT_TRUE(state.heartLayout.HeartX.empty());
  EXPECT_TRUE(state.heartLayout.HeartY.empty());
  EXPECT_EQ(state.showTexts.subtitleText, "");
  EXPECT_EQ(state.showTexts.nameText, "");
  EXPECT_EQ(state.showTexts.textColor, 0);
  EXPECT_TRUE(state.messageLines.empty());
  // The run fields flickerStop, flickerWorker and currentRose keep their values through Init.
  EXPECT_EQ(state.flickerStop, 25);
  EXPECT_EQ(state.flickerWorker.id, 7u);
  EXPECT_EQ(state.currentRose, (rh::gui::ComponentRef{1, 3}));
}

TEST(ShowStateTest, ResetForANewRunGivesTheRunFieldsTheirStartValuesAndLeavesTheRest) {
  ShowState& state = TheShowState();
  FillEveryField(state);
  ResetShowStateForNewRun();
  // Only the run fields return to their start values.
  EXPECT_EQ(state.flickerStop, 0);
  EXPECT_EQ(state.flickerWorker.id, 0u);
  EXPECT_EQ(state.currentRose, rh::gui::ComponentRef{});
  // Screen size and message lines, which Init would clear, are kept by a reset.
  EXPECT_EQ(state.screenSize.width, 1024);
  EXPECT_EQ(state.messageLines.size(), 2u);
}

TEST(ShowStateTest, FreeReleasesEveryBufferTextAndList) {
  ShowState& state = TheShowState();
  FillEveryField(state);
  // A 1000-character subtitle is long enough to live on the heap, so releasing it is exercised.
  state.showTexts.subtitleText = std::string(1000, 's');
  FreeShowState();
  EXPECT_TRUE(state.pictureSet.background.empty());
  EXPECT_TRUE(state.pictureSet.roseNormal.empty());
  EXPECT_TRUE(state.pictureSet.roseFocus.empty());
  // A capacity of zero shows that the memory was released, not just cleared.
  EXPECT_EQ(state.roseList.capacity(), 0u);
  EXPECT_EQ(state.heartLayout.HeartX.capacity(), 0u);
  EXPECT_EQ(state.heartLayout.HeartY.capacity(), 0u);
  EXPECT_TRUE(state.showTexts.subtitleText.empty());
  EXPECT_EQ(state.showTexts.nameText, "");
  EXPECT_EQ(state.messageLines.capacity(), 0u);
  // Freeing what is already empty does nothing.
  FreeShowState();
  EXPECT_TRUE(state.messageLines.empty());
}

}  // namespace
}  // namespace roseheart
