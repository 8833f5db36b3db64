// A rose shows its focus picture while the pointer is over it, and only then: a message box
// takes the hover while it is open, and when it closes the hover follows the real pointer.
#include <gtest/gtest.h>

#include "content/show_literals.h"
#include "platform/gui/message_box_window.h"
#include "tests/show/show_fixture.h"

namespace roseheart::test {
namespace {

using rh::backend::Key;
using rh::backend::ScriptedInput;

const gfx::Size kHoverScreen{1024, 768};
const gfx::Point kHoverBackground{5, 5};

bool Lit(const gfx::Bitmap& shot, int k) {
  const gfx::Point p = HeartPoint(k, kHoverScreen);
  return gfx::SameColor(shot.At(p.x, p.y), kFocusMark);
}

TEST(HoverTest, TheClickedRoseIsLitOnlyWhileThePointerIsReallyOverIt) {
  struct Case {
    const char* name;
    bool pointerLeavesDuringTheBox;
    bool closeByClickingOk;
  };
  const Case cases[] = {
      {"pointer moved away, Enter", true, false},
      {"pointer kept on the rose, Enter", false, false},
      {"pointer moved away onto OK, click", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no delays the heart is complete at once; the double-click pauses the highlight at
    // its next step, so that from 1500 on only the pointer lights a rose.
    ContentFolder content = ContentFolder::Standard(0, 0, 200);
    const gfx::Point rose = HeartPoint(1, kHoverScreen);
    RunSpec wanted;
    wanted.screen = kHoverScreen;
    wanted.until = 4000;
    wanted.shotsAt = {1900, 2200, 3100};
    wanted.inputs = {{1000, ScriptedInput::DoubleClickAt(kHoverBackground)},
                     {1800, ScriptedInput::MoveTo(rose)},
                     {2000, ScriptedInput::ClickAt(rose)}};
    if (c.pointerLeavesDuringTheBox) {
      wanted.inputs.push_back({2100, ScriptedInput::MoveTo(kHoverBackground)});
    }
    if (c.closeByClickingOk) {
      const auto box = rh::gui::MessageBoxWindow::LayOut(kClosingWish, 262144, kClosingWishTitle,
                                                         kHoverScreen);
      const gfx::Rect button = box.button.Translated(box.screenRect.x, box.screenRect.y);
      const gfx::Point ok{button.x + button.width / 2, button.y + button.height / 2};
      wanted.inputs.push_back({3000, ScriptedInput::ClickAt(ok)});
    } else {
      wanted.inputs.push_back({3000, ScriptedInput::KeyPress(Key::Enter)});
    }
    ShowRun run = RunShow(content.Path(), wanted);
    ASSERT_EQ(run.Events(rh::test::ObservedEvent::Kind::MessageBoxClosed).size(), 1u);
    EXPECT_TRUE(Lit(run.shots.at(1900), 1)) << "the pointer lights the rose";
    EXPECT_FALSE(Lit(run.shots.at(2200), 1)) << "the open box takes the hover";
    EXPECT_EQ(Lit(run.shots.at(3100), 1), !c.pointerLeavesDuringTheBox) << "after the box";
  }
}

// The input that first showed the fault, on the sample show: rose 1 must look at every moment
// after the box as it does in a run where nobody touched anything.
TEST(HoverTest, SampleShowLooksUntouchedOnceTheBoxHasClosedAwayFromTheRose) {
  const std::string sample = ROSEHEART_SOURCE_DIR "/sample/Default";
  const gfx::Size screen{1920, 1080};
  const std::vector<Millis> times = {24100, 24800, 25500, 26000};
  RunSpec untouched;
  untouched.screen = screen;
  untouched.until = 26100;
  untouched.shotsAt = times;
  RunSpec touched = untouched;
  touched.inputs = {{23000, ScriptedInput::MoveTo({952, 371})},
                    {23100, ScriptedInput::ClickAt({952, 371})},
                    {23300, ScriptedInput::MoveTo({50, 50})},
                    {24000, ScriptedInput::KeyPress(Key::Enter)}};
  const ShowRun still = RunShow(sample, untouched);
  const ShowRun run = RunShow(sample, touched);
  ASSERT_EQ(run.Events(rh::test::ObservedEvent::Kind::MessageBoxClosed).size(), 1u);
  const gfx::Point corner = HeartPoint(1, screen);
  for (Millis t : times) {
    SCOPED_TRACE(t);
    int differing = 0;
    for (int y = corner.y; y < corner.y + 100; ++y) {
      for (int x = corner.x; x < corner.x + 100; ++x) {
        if (!gfx::SameColor(run.shots.at(t).At(x, y), still.shots.at(t).At(x, y))) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace roseheart::test
