/*
 * Checks the headless backend's window order and window lifetimes. StackingOrder lists windows
 * bottom to top in three layers: ordinary windows, always-on-top windows above them, and popup
 * menus and dialogs above all. RaiseWindow moves a window to the top of its own layer. WindowAt
 * answers with the topmost visible window at a point, or 0.
 */
#include <gtest/gtest.h>

#include "tests/backend/headless/headless_fixture.h"

namespace rh::backend {
namespace {

using StackingTest = HeadlessFixture;

WindowSpec MakeWindowSpec(WindowRole role, bool onTop = false) {
  WindowSpec wanted;
  wanted.role = role;
  wanted.alwaysOnTop = onTop;
  return wanted;
}

TEST_F(StackingTest, OnTopWindowsStayAboveOrdinaryOnesAndPopupsAboveAll) {
  const NativeId a = SolidWindow({0, 0, 2, 2}, 'r');
  const NativeId top = SolidWindow({0, 0, 2, 2}, 'g', MakeWindowSpec(WindowRole::Normal, true));
  const NativeId c = SolidWindow({0, 0, 2, 2}, 'b');
  // Shown in the order a, top, c, yet the on-top window still ends above c.
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{a, c, top}));

  backend.RaiseWindow(a);
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{c, a, top}));

  const NativeId menu = SolidWindow({0, 0, 2, 2}, 'r', MakeWindowSpec(WindowRole::PopupMenu));
  const NativeId dialog = SolidWindow({0, 0, 2, 2}, 'g', MakeWindowSpec(WindowRole::Dialog));
  backend.RaiseWindow(top);
  // Raising top cannot lift it above the menu or the dialog.
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{c, a, top, menu, dialog}));

  backend.SetAlwaysOnTop(c, true);
  // Setting the flag moves c into the on-top layer, above top.
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{a, top, c, menu, dialog}));
  backend.SetAlwaysOnTop(top, false);
  // Clearing the flag leaves top where it is: it is already the highest ordinary window.
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{a, top, c, menu, dialog}));
  backend.RaiseWindow(a);
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{top, a, c, menu, dialog}));

  backend.DestroyWindow(menu);
  EXPECT_EQ(backend.StackingOrder(), (std::vector<NativeId>{top, a, c, dialog}));
  // Hit testing follows the same order, so dialog is the highest at (1,1).
  EXPECT_EQ(backend.WindowAt({1, 1}), dialog);
  backend.ShowWindow(dialog, false);
  // Hidden windows are skipped, so c answers next.
  EXPECT_EQ(backend.WindowAt({1, 1}), c);
}

TEST_F(StackingTest, WindowsAreMadeHiddenAndMovesKeepWhatWasPresented) {
  WindowSpec wanted;
  wanted.rect = {1, 1, 2, 2};
  const NativeId window = backend.CreateWindow(wanted);
  // CreateWindow leaves the window hidden. It takes no hits and has desktop pixels until something
  // is presented.
  EXPECT_FALSE(backend.IsVisible(window));
  EXPECT_EQ(backend.WindowAt({1, 1}), 0u);
  EXPECT_EQ(backend.PresentedPixel(window, {0, 0}), HeadlessBackend::kDesktop);

  const NativeId solid = SolidWindow({0, 0, 3, 2}, 'g');
  // Moving keeps the presented pixels; only the screen position changes.
  backend.MoveWindow(solid, {5, 2, 3, 2});
  EXPECT_EQ(backend.WindowRect(solid), (gfx::Rect{5, 2, 3, 2}));
  EXPECT_EQ(ScreenRows(),
            (std::vector<std::string>{"........", "........", ".....ggg", ".....ggg"}));
  // A larger size keeps the old pixels where they fit; the new part is black until presented.
  backend.MoveWindow(solid, {4, 2, 4, 2});
  EXPECT_EQ(ScreenRows(),
            (std::vector<std::string>{"........", "........", "....ggg.", "....ggg."}));
  backend.DestroyWindow(solid);
  // After destruction the id answers nullopt instead of old data.
  EXPECT_EQ(backend.WindowRect(solid), std::nullopt);
  EXPECT_EQ(backend.PresentedPixel(solid, {0, 0}), std::nullopt);
}

TEST_F(StackingTest, AWindowTooLargeToKeepIsNotMade) {
  WindowSpec wanted;
  wanted.rect = {0, 0, gfx::kMaxSide + 1, 10};
  // A window that is too large gets id 0 and is not added to the stack.
  EXPECT_EQ(backend.CreateWindow(wanted), 0u);
  EXPECT_TRUE(backend.StackingOrder().empty());
}

}  // namespace
}  // namespace rh::backend
