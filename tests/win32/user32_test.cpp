// The extended style and the colour key through the three user32 functions.
#include "platform/win32/user32.h"

#include <gtest/gtest.h>

#include "tests/gui/loop_fixture.h"

namespace rh::win32 {
namespace {

using backend::HeadlessBackend;
using backend::ScriptedInput;
using test::LoopStage;

// A COLORREF in 0x00BBGGRR order with red and blue at 0xFF and green at 0. The veil's label paints
// it, and the capture later reads it back as the pixel 255, 0, 255.
constexpr std::int32_t kMagentaRef = 0xFF00FF;

// A window on top of everything, as large as the loop stage, that is all magenta label.
const gui::WindowTemplate& Veil() {
  // A function-local static, so the template is built once and the returned reference stays valid
  // for every LoadWindow call that uses it.
  static const gui::WindowTemplate veil{
      .name = "veil",
      .rect = {0, 0, 400, 300},
      .startCentred = false,
      .alwaysOnTop = true,
      .components = {{.name = "label",
                      .kind = gui::ComponentKind::Label,
                      .rect = {0, 0, 400, 300},
                      .backColor = kMagentaRef}},
  };
  return veil;
}

TEST(User32Test, ExtendedStyleFollowsTheWindowAndKeepsWrittenBits) {
  test::RunHeadless([](HeadlessBackend&) {
    const gui::WindowRef window = LoopStage::Load();
    const HWND handle = gui::NativeHandle(window);
    EXPECT_EQ(GetWindowLongA(handle, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    gui::SetAlwaysOnTop(window, true);
    const LONG style = GetWindowLongA(handle, GWL_EXSTYLE);
    EXPECT_EQ(style, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    // SetWindowLongA returns the value it replaces, here the topmost tool-window style. The
    // read-back shows that every bit written is kept as given, 0x100 included.
    EXPECT_EQ(SetWindowLongA(handle, GWL_EXSTYLE, style | WS_EX_LAYERED | 0x100), style);
    EXPECT_EQ(GetWindowLongA(handle, GWL_EXSTYLE), style | WS_EX_LAYERED | 0x100);
    // Only GWL_EXSTYLE reads anything here: another index, an unknown handle and a write to handle
    // 0 all give 0.
    EXPECT_EQ(GetWindowLongA(handle, -16), 0);
    EXPECT_EQ(GetWindowLongA(handle + 1000, GWL_EXSTYLE), 0);
    EXPECT_EQ(SetWindowLongA(0, GWL_EXSTYLE, WS_EX_LAYERED), 0);
    return 0;
  });
}

TEST(User32Test, AColourKeyNeedsALayeredWindowAndLetsClicksThroughToTheWindowBehind) {
  test::RunHeadless([](HeadlessBackend& backend) {
    LoopStage::Load();
    const gui::WindowRef veil = gui::LoadWindow(Veil());
    const HWND handle = gui::NativeHandle(veil);
    // The window is not yet WS_EX_LAYERED, so the key is refused with 0. The veil stays fully
    // magenta and takes the click aimed at the rose, which leaves the stage's log empty.
    EXPECT_EQ(SetLayeredWindowAttributes(handle, kMagentaRef, 255, LWA_COLORKEY), 0);
    backend.Schedule(10, ScriptedInput::ClickAt(test::kRosePoint));
    // Waiting past the scheduled 10 ms lets the click be delivered before the pending events are
    // processed.
    gui::Wait(20);
    gui::ProcessPendingEvents();
    EXPECT_TRUE(LoopStage::log.empty());  // the veil took the click
    EXPECT_EQ(backend.Capture().At(150, 150), gfx::MakePixel(255, 0, 255));

    // With the layered bit added, the key is accepted. Magenta pixels drop out, the capture shows
    // the stage's red at 150, 150, and the click at 30 ms passes through to the rose, which logs
    // one "click".
    SetWindowLongA(handle, GWL_EXSTYLE, GetWindowLongA(handle, GWL_EXSTYLE) | WS_EX_LAYERED);
    EXPECT_NE(SetLayeredWindowAttributes(handle, kMagentaRef, 255, LWA_COLORKEY), 0);
    EXPECT_EQ(backend.Capture().At(150, 150), test::kRed);
    backend.Schedule(30, ScriptedInput::ClickAt(test::kRosePoint));
    gui::Wait(40);
    gui::ProcessPendingEvents();
    EXPECT_EQ(LoopStage::log, std::vector<std::string>{"click"});
    EXPECT_EQ(SetLayeredWindowAttributes(0, kMagentaRef, 255, LWA_COLORKEY), 0);
    return 0;
  });
}

}  // namespace
}  // namespace rh::win32
