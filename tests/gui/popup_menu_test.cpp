// The popup menu: where it opens, how it is worked and when the chosen item's event comes.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/gui/loop_fixture.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using backend::ScriptedInput;
using test::LoopStage;
using test::ObservedEvent;
using test::RecordingObserver;

// Item rows are 22 pixels high inside a 2-pixel border; the popup of a right click at (50, 50)
// has its top-left corner at (53, 53).
constexpr gfx::Point kFirstItem{80, 53 + 2 + 11};
constexpr gfx::Point kThirdItem{80, 53 + 2 + 22 + 11};

struct Case {
  const char* what;
  ScriptedInput answer;
  std::vector<std::string> log;
};

// A case by its name in test output, not as the bytes of the record.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class PopupMenuTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    LoopStage::onRoseClick = [] { DestroyWindow(FindWindow(LoopStage::Template().name)); };
  }
  void TearDown() override { LoopStage::onRoseClick = nullptr; }
};

TEST_P(PopupMenuTest, OpensAtPointerPlusThreeAndTheChoiceFollowsTheClose) {
  RecordingObserver observer;
  test::RunHeadless(
      [](HeadlessBackend& backend) {
        LoopStage::Load();
        backend.Schedule(10, ScriptedInput::RightClickAt({50, 50}));
        backend.Schedule(20, GetParam().answer);
        // Whatever else happened, the popup is gone by then and the window takes input again.
        backend.Schedule(50, ScriptedInput::ClickAt(test::kRosePoint));
        RunMessageLoop();
        return 0;
      },
      &observer);
  std::vector<std::string> expected = GetParam().log;
  expected.push_back("click");
  expected.push_back("destroying");
  EXPECT_EQ(LoopStage::log, expected);
  const auto opened = observer.Of(ObservedEvent::Kind::PopupMenuOpened);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].position, (gfx::Point{53, 53}));
  EXPECT_EQ(opened[0].captions, (std::vector<std::string>{"first", "third"}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PopupMenuTest,
    ::testing::Values(
        Case{"left", ScriptedInput::ClickAt(kThirdItem), {"popup", "returned", "selected third"}},
        Case{"right",
             ScriptedInput::RightClickAt(kFirstItem),
             {"popup", "returned", "selected first"}},
        Case{"esc", ScriptedInput::KeyPress(backend::Key::Escape), {"popup", "returned"}},
        Case{"outside", ScriptedInput::ClickAt(test::kRosePoint), {"popup", "returned"}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rh::gui
