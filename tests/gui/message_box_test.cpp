// Message boxes: modal inside any handler, blocking input to the program's windows while
// repaints and cross-thread calls go on.
#include <gtest/gtest.h>

#include "tests/gui/loop_fixture.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using backend::ScriptedInput;
using test::LoopStage;
using test::ObservedEvent;
using test::RecordingObserver;

std::vector<sys::Millis> gClosedAt;

// Serves as the rose's click handler: MessageBox does not return until the box is closed, so
// "closed" marks that moment.
void ShowBox() {
  MessageBox("hello", kMbTopmost, "title");
  LoopStage::log.push_back("closed");
}

// The waits add up to 15, 35 and 135 ms, the green, blue and destruction times the test expects;
// destroying the window ends the message loop.
void Painter() {
  Wait(15);
  SetNormalImage(LoopStage::Rose(), test::SolidPng(100, 100, test::kGreen));
  Wait(20);
  SetNormalImage(LoopStage::Rose(), test::SolidPng(100, 100, test::kBlue));
  Wait(100);
  DestroyWindow(FindWindow(LoopStage::Template().name));
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { LoopStage::onRoseClick = ShowBox; }
  void TearDown() override { LoopStage::onRoseClick = nullptr; }
};

TEST_F(MessageBoxTest, AHandlerInsideProcessPendingEventsCanOpenABoxThatEnterCloses) {
  RecordingObserver observer;
  test::RunHeadless(
      [](HeadlessBackend& backend) {
        LoopStage::Load();
        backend.Schedule(10, ScriptedInput::ClickAt(test::kRosePoint));
        backend.Schedule(40, ScriptedInput::KeyPress(backend::Key::Enter));
        // Waiting 20 ms queues the click at 10; its handler, run inside ProcessPendingEvents,
        // blocks in the box until Enter at 40, so the clock reads 40 afterward.
        Wait(20);
        LoopStage::log.push_back("before");
        ProcessPendingEvents();
        LoopStage::log.push_back("after");
        EXPECT_EQ(backend.GetClock().Now(), 40);
        return 0;
      },
      &observer);
  EXPECT_EQ(LoopStage::log, (std::vector<std::string>{"before", "click", "closed", "after"}));
  const auto shown = observer.Of(ObservedEvent::Kind::MessageBoxShown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].name, "title");
  EXPECT_EQ(shown[0].text, "hello");
  EXPECT_EQ(shown[0].flags, kMbTopmost);
  EXPECT_EQ(observer.Of(ObservedEvent::Kind::MessageBoxClosed).at(0).at, 40);
}

TEST_F(MessageBoxTest, BlocksClicksOnOtherWindowsWhileCrossThreadWritesRepaint) {
  std::vector<gfx::Pixel> seen;
  test::RunHeadless([&](HeadlessBackend& backend) {
    LoopStage::Load();
    backend.Schedule(10, ScriptedInput::ClickAt(test::kRosePoint));
    backend.Schedule(25, ScriptedInput::ClickAt(test::kRosePoint));
    // The click at 25 and the right click at 40 fall while the box is open, so the log holds one
    // "click" and no "popup".
    backend.Schedule(40, ScriptedInput::RightClickAt({20, 20}));
    backend.Schedule(100, ScriptedInput::KeyPress(backend::Key::Enter));
    for (sys::Millis at : {20, 45}) {
      // Captures at 20 and 45 ms, while the box is open, see the rose green and then blue: the
      // worker's writes repaint although input is blocked.
      backend.CaptureAt(at, [&](const gfx::Bitmap& screen, sys::Millis) {
        seen.push_back(screen.At(test::kRosePoint.x, test::kRosePoint.y));
      });
    }
    // The first click opens the box, which holds until 100; the painter ends the loop at 135.
    StartThread(Painter);
    RunMessageLoop();
    EXPECT_EQ(backend.GetClock().Now(), 135);
    return 0;
  });
  EXPECT_EQ(seen, (std::vector<gfx::Pixel>{test::kGreen, test::kBlue}));
  EXPECT_EQ(LoopStage::log, (std::vector<std::string>{"click", "closed", "destroying"}));
}

}  // namespace
}  // namespace rh::gui
