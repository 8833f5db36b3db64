// Loading, moving, showing and destroying windows, and the message loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/damage_probe.h"
#include "platform/gui/system_colors.h"
#include "tests/gui/headless_program.h"
#include "tests/support/test_colors.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using backend::RecordKind;
using backend::ScriptedInput;
using test::ObservedEvent;
using test::RecordingObserver;

// Tests how windows are loaded, moved, painted while partly off the 800x600 headless screen,
// destroyed later rather than at once, closed by Esc, and how the message loop returns. The window
// handlers append to gWindowLog. LogPresented also samples the backend, so each log entry records
// whether the window was shown and painted at that moment. The fixture clears the log and
// publishes the backend in gWindowBackend before each body runs. kRedRef is the box's backColor,
// and painted pixels are compared with kRed.
constexpr std::int32_t kRedRef = 0x0000FF;
using test::kRed;

std::vector<std::string> gWindowLog;
HeadlessBackend* gWindowBackend = nullptr;

// Finds the window by its template name, turns its handle into the backend's native id, and
// samples pixel (5, 5), which lies inside the box.
void LogPresented(const char* what) {
  const WindowRef window = FindWindow("stage");
  const auto native = static_cast<backend::NativeId>(NativeHandle(window));
  const bool shown = gWindowBackend->IsVisible(native);
  const bool painted = gWindowBackend->PresentedPixel(native, {5, 5}) == kRed;
  gWindowLog.push_back(std::string(what) + (shown ? " shown" : " hidden") +
                 (painted ? " painted" : " unpainted"));
}

void OnCreated() {
  LogPresented("created");
}
void OnFirstActivated() {
  LogPresented("activated");
}
void OnDestroying() {
  gWindowLog.push_back("destroying");
}
void OnStageBoxDoubleClick() {
  gWindowLog.push_back("double-click");
}

// Built once as a function-local static; tests that need a variant copy it and change the copy.
const WindowTemplate& WindowStage() {
  static const WindowTemplate stage{
      .name = "stage",
      .rect = {50, 50, 200, 100},
      .components = {{.name = "box",
                      .kind = ComponentKind::PictureBox,
                      .rect = {0, 0, 200, 100},
                      .backColor = kRedRef,
                      .onDoubleClick = OnStageBoxDoubleClick}},
      .onCreated = OnCreated,
      .onFirstActivated = OnFirstActivated,
      .onDestroying = OnDestroying,
  };
  return stage;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { gWindowLog.clear(); }

  // Sets gWindowBackend before the body runs, so the handlers and test bodies can read the
  // backend.
  int Run(const std::function<int()>& body) {
    return test::RunHeadless([&](HeadlessBackend& backend) {
      gWindowBackend = &backend;
      return body();
    });
  }
};

TEST_F(WindowTest, LoadRunsCreatedThenShowsAndPaintsThenActivatesOnce) {
  // The log shows the created handler running before the window is shown or painted, and the
  // activated handler running once after it is both. Hiding and showing the window again adds no
  // entry.
  Run([] {
    const WindowRef window = LoadWindow(WindowStage());
    const auto native = static_cast<backend::NativeId>(NativeHandle(window));
    // The template asks for 50,50 but the window is centred on the 800x600 screen: (800-200)/2 =
    // 300 and (600-100)/2 = 250.
    EXPECT_EQ(gWindowBackend->WindowRect(native), (gfx::Rect{300, 250, 200, 100}));  // centred
    SetVisible(window, false);
    SetVisible(window, true);
    return 0;
  });
  EXPECT_EQ(gWindowLog,
            (std::vector<std::string>{"created hidden unpainted", "activated shown painted"}));
}

TEST_F(WindowTest, MoveKeepsOmittedSizesDoesNothingWhenUnchangedAndRepaintsNothing) {
  Run([] {
    const WindowRef window = LoadWindow(WindowStage());
    const auto native = static_cast<backend::NativeId>(NativeHandle(window));
    // The repaint count after loading is the baseline that the final check compares with.
    const int repaints = RepaintsOf(window).repaints;
    Move(window, 10, 20);
    EXPECT_EQ(gWindowBackend->WindowRect(native), (gfx::Rect{10, 20, 200, 100}));
    // The width 200 and, on the next line, the height 100 equal the current size, and the position
    // is unchanged, so neither call records a move.
    Move(window, 10, 20, 200);
    Move(window, 10, 20, std::nullopt, 100);
    Move(window, 30, 40, std::nullopt, 60);
    EXPECT_EQ(gWindowBackend->WindowRect(native), (gfx::Rect{30, 40, 200, 60}));
    int moves = 0;
    for (const auto& record : gWindowBackend->Records()) {
      if (record.kind == RecordKind::Moved && record.window == native) ++moves;
    }
    // One move comes from the first call to 10,20, the other from the change to 30,40 and height
    // 60.
    EXPECT_EQ(moves, 2);
    // Only the resize repainted; the pure moves did not.
    EXPECT_EQ(RepaintsOf(window).repaints, repaints + 1);
    return 0;
  });
}

TEST_F(WindowTest, DamageBelowTheScreenIsPaintedOnlyWhenItComesOntoTheScreen) {
  Run([] {
    const WindowRef window = LoadWindow(WindowStage());
    const auto native = static_cast<backend::NativeId>(NativeHandle(window));
    // The new size damages all of it; the 50 rows on the 600-row screen are painted at once.
    Move(window, 10, 550, 200, 120);
    EXPECT_EQ(RepaintsOf(window).lastRects, (std::vector<gfx::Rect>{{0, 0, 200, 50}}));
    // Rows 50 to 119 (70 rows) are below the 600-row screen and wait as pending damage.
    EXPECT_EQ(PendingDamage(window), (std::vector<gfx::Rect>{{0, 50, 200, 70}}));
    // Row 110 is below the 100-row box and still unpainted.
    EXPECT_NE(gWindowBackend->PresentedPixel(native, {5, 110}), kSystemFace);
    // Rows coming onto the screen are painted at the next repaint, and only those.
    Move(window, 10, 520);
    ProcessPendingEvents();
    // At y 520, rows 0 to 79 are on the screen; only the newly visible rows 50 to 79 are painted.
    EXPECT_EQ(RepaintsOf(window).lastRects, (std::vector<gfx::Rect>{{0, 50, 200, 30}}));
    EXPECT_NE(gWindowBackend->PresentedPixel(native, {5, 110}), kSystemFace);
    Move(window, 10, 400);
    ProcessPendingEvents();
    // At y 400 all 120 rows are on the screen, so row 110 shows the system face colour and no
    // damage is left.
    EXPECT_EQ(gWindowBackend->PresentedPixel(native, {5, 110}), kSystemFace);  // below the box
    EXPECT_TRUE(PendingDamage(window).empty());
    return 0;
  });
}

TEST_F(WindowTest, AShownWindowIsPaintedAtTheNextTurnOnlyWhereItThenIs) {
  Run([] {
    // No first-activated handler: nothing needs the window painted at once.
    WindowTemplate parked = WindowStage();
    parked.name = "parked";
    parked.onCreated = nullptr;
    parked.onFirstActivated = nullptr;
    parked.onDestroying = nullptr;
    parked.visible = false;
    const WindowRef window = LoadWindow(parked);
    const auto native = static_cast<backend::NativeId>(NativeHandle(window));
    SetVisible(window, true);
    EXPECT_TRUE(gWindowBackend->IsVisible(native));
    // At y 600 the window is wholly below the screen, so the next processing paints nothing.
    Move(window, 0, 600, 200, 100);  // just below the 800x600 screen
    ProcessPendingEvents();
    EXPECT_EQ(RepaintsOf(window).repaints, 0);
    Move(window, 0, 500);
    // Bringing the window onto the screen paints nothing yet; the paint waits for the next
    // ProcessPendingEvents.
    EXPECT_EQ(RepaintsOf(window).repaints, 0);
    ProcessPendingEvents();
    EXPECT_EQ(RepaintsOf(window).repaints, 1);
    EXPECT_EQ(gWindowBackend->PresentedPixel(native, {5, 5}), kRed);
    return 0;
  });
}

TEST_F(WindowTest, DestroyTakesEffectAtNextProcessingAndDropsInputForTheWindow) {
  Run([] {
    const WindowRef window = LoadWindow(WindowStage());
    // Screen point (350, 300) lies inside the box of the centred window at 300,250, size 200x100.
    // The click is due at 5 on the backend clock, so Wait(8) passes it.
    gWindowBackend->Schedule(5, ScriptedInput::DoubleClickAt({350, 300}));
    Wait(8);
    ProcessPendingEvents();
    EXPECT_EQ(gWindowLog.back(), "double-click");
    gWindowBackend->Schedule(10, ScriptedInput::DoubleClickAt({350, 300}));
    Wait(50);  // the double-click waits in the backend's queue
    DestroyWindow(window);
    // DestroyWindow only queues the destroy: the window can still be found, and its destroying
    // handler has not run.
    EXPECT_EQ(FindWindow(WindowStage().name), window);
    EXPECT_TRUE(gWindowLog.back() != "destroying");
    ProcessPendingEvents();
    EXPECT_EQ(FindWindow(WindowStage().name), WindowRef{});
    return 0;
  });
  EXPECT_EQ(gWindowLog.back(), "destroying");
  // The second double-click was still queued when the window went, so it was dropped rather than
  // sent to the handler.
  EXPECT_EQ(std::count(gWindowLog.begin(), gWindowLog.end(), "double-click"), 1);
}

TEST_F(WindowTest, EscClosesOnlyOnceAllowedAndTheMessageLoopThenReturns) {
  RecordingObserver observer;
  const int code = test::RunHeadless(
      [](HeadlessBackend& backend) {
        gWindowBackend = &backend;
        const WindowRef window = LoadWindow(WindowStage());
        backend.Schedule(10, ScriptedInput::KeyPress(backend::Key::Escape));
        Wait(20);
        // The first Escape arrives while Esc closing is off, so the window survives it.
        ProcessPendingEvents();
        EXPECT_NE(FindWindow(WindowStage().name), WindowRef{});
        SetEscCloses(window, true);
        backend.Schedule(30, ScriptedInput::KeyPress(backend::Key::Escape));
        RunMessageLoop();
        // Schedule times are on the backend clock: the loop ends on the Escape due at 30, and the
        // clock reads 30. The body's 7 is passed back out through RunHeadless.
        EXPECT_EQ(backend.GetClock().Now(), 30);
        return 7;
      },
      &observer);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(gWindowLog.back(), "destroying");
  // The observer sees exactly one window destroyed for the whole run.
  ASSERT_EQ(observer.Of(ObservedEvent::Kind::WindowDestroyed).size(), 1u);
}

TEST_F(WindowTest, MessageLoopReturnsAtOnceWithoutWindows) {
  EXPECT_EQ(Run([] {
              // With no window loaded the loop returns at once, and the body's 3 is returned by
              // Run.
              RunMessageLoop();
              return 3;
            }),
            3);
}

}  // namespace
}  // namespace rh::gui
