// Picture buttons, picture boxes, labels and copies: how they paint, what they repaint and which
// of them takes the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/damage_probe.h"
#include "tests/gui/headless_program.h"
#include "tests/image/fixture_encoders.h"
#include "tests/support/test_colors.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using backend::ScriptedInput;

using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kLightGrey;
using test::kMagenta;
using test::kRed;
// The key handed to SetTransparentColor; it matches the kMagenta pixels that HalfKeyed writes,
// which the key test shows being cut away.
constexpr std::int32_t kMagentaRef = 0xFF00FF;

// Every handler appends here; SetUp empties it, and tests compare whole sequences, so both order
// and count matter.
std::vector<std::string> gLog;

// All buttons share this handler, so the logged tag tells which one was clicked; a copy keeps its
// template's tag until SetTag changes it.
void OnButtonClick() {
  const ComponentRef clicked = EventComponent();
  gLog.push_back("click " + Tag(clicked) +
                 (KindOf(clicked) == ComponentKind::PictureButton ? "" : " (not a button)"));
}
void OnBoxDoubleClick() {
  gLog.push_back("double-click");
}
// The window and the box both sit at the origin, so these coordinates equal the screen point that
// was clicked.
void OnBoxRightUp(const MouseArgs& args) {
  gLog.push_back("right " + std::to_string(args.x) + "," + std::to_string(args.y));
}

// Buttons start hidden and tagged with their own name, so each test shows only the buttons it sets
// up.
ComponentTemplate Button(const std::string& name, gfx::Rect rect) {
  return {.name = name,
          .kind = ComponentKind::PictureButton,
          .container = "box",
          .rect = rect,
          .visible = false,
          .tag = name,
          .onClick = OnButtonClick};
}

// A 400 x 300 window at the screen's corner: a grey box holding, from the top down, a name
// label over the front button, the front button over the back button, and a green label.
const WindowTemplate& Stage() {
  // Earlier entries lie above later ones: the name label covers the front button, the front covers
  // the back, and the box, listed last, lies beneath and holds the rest.
  static const WindowTemplate stage{
      .name = "components",
      .rect = {0, 0, 400, 300},
      .startCentred = false,
      .components =
          {
              {.name = "name",
               .kind = ComponentKind::TransparentLabel,
               .container = "box",
               .rect = {100, 100, 100, 40},
               .caption = "AB",
               .textColor = 0xFF0000,
               .font = {"\xcb\xce\xcc\xe5", 14, true}},  // "宋体"
              Button("front", {100, 100, 100, 100}),
              Button("back", {50, 100, 100, 100}),
              {.name = "label",
               .kind = ComponentKind::Label,
               .container = "box",
               .rect = {0, 250, 400, 50},
               .caption = "WWWW",
               .backColor = 0x00FF00,
               .font = {"\xcb\xce\xcc\xe5", 16, true},
               .layout = text::Layout::WrappedCentred},
              {.name = "box",
               .kind = ComponentKind::PictureBox,
               .rect = {0, 0, 400, 300},
               .backColor = 0xC0C0C0,
               .onDoubleClick = OnBoxDoubleClick,
               .onRightButtonUp = OnBoxRightUp},
          },
  };
  return stage;
}

// Left half magenta, right half `right`, 100 x 100.
std::vector<std::uint8_t> HalfKeyed(gfx::Pixel right) {
  // Columns 0 to 49 are then overwritten with the key, so only columns 50 to 99 keep `right`.
  auto bitmap = *gfx::Bitmap::Create(100, 100, right);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 50; ++x) bitmap.Set(x, y, kMagenta);
  }
  return test::PngOf(bitmap);
}

class ComponentsTest : public ::testing::Test {
 protected:
  // gLog is shared by every test, so it is emptied before each one.
  void SetUp() override { gLog.clear(); }

  // The stage is loaded and painted before `body`, so each body starts from the drawn window; the
  // routine's result is fixed at 0.
  static void Run(const std::function<void(HeadlessBackend&)>& body) {
    test::RunHeadless([&](HeadlessBackend& backend) {
      LoadWindow(Stage());
      ProcessPendingEvents();  // the first paint
      body(backend);
      return 0;
    });
  }
  static ComponentRef Get(const std::string& name) {
    // The lookup goes through the window's name on each call, so it finds the component in
    // whichever stage window is loaded now.
    return ComponentOf(FindWindow(Stage().name), name);
  }
  // Plays `input` at the next virtual millisecond and handles it.
  static void Do(HeadlessBackend& backend, ScriptedInput input) {
    // Schedule takes an absolute virtual time; waiting 2 ms carries the clock past that moment, so
    // the input is queued before ProcessPendingEvents handles it.
    backend.Schedule(backend.GetClock().Now() + 1, input);
    Wait(2);
    ProcessPendingEvents();
  }
  // Each call captures the whole screen again and reads one pixel of it.
  static gfx::Pixel At(HeadlessBackend& backend, int x, int y) {
    return test::ScreenPixel(backend, {x, y});
  }
};

TEST_F(ComponentsTest, ButtonShowsHotWhileHoveredPressedWhileHeldAndFallsBackToNormal) {
  Run([](HeadlessBackend& backend) {
    const ComponentRef front = Get("front");
    SetNormalImage(front, test::SolidPng(100, 100, kRed));
    SetHotImage(front, test::SolidPng(100, 100, kGreen));
    SetPressedImage(front, test::SolidPng(100, 100, kBlue));
    SetVisible(front, true);
    ProcessPendingEvents();
    // (190, 190) lies inside the front button, which spans x and y 100 to 199.
    EXPECT_EQ(At(backend, 190, 190), kRed);
    Do(backend, ScriptedInput::MoveTo({190, 190}));
    EXPECT_EQ(At(backend, 190, 190), kGreen);
    Do(backend, ScriptedInput::PressAt({190, 190}));
    EXPECT_EQ(At(backend, 190, 190), kBlue);
    EXPECT_TRUE(gLog.empty());  // the click comes with the release
    Do(backend, ScriptedInput::ReleaseAt({190, 190}));
    EXPECT_EQ(At(backend, 190, 190), kGreen);
    EXPECT_EQ(gLog, std::vector<std::string>{"click front"});
    // An empty picture removes the hot image, so hovering falls back to the normal one.
    SetHotImage(front, {});
    ProcessPendingEvents();
    EXPECT_EQ(At(backend, 190, 190), kRed);
    Do(backend, ScriptedInput::PressAt({190, 190}));
    // (390, 20) lies outside the button, so releasing there gives no click, and with the pointer
    // away the button shows its normal picture.
    Do(backend, ScriptedInput::ReleaseAt({390, 20}));  // released elsewhere: no click
    EXPECT_EQ(gLog.size(), 1u);
    EXPECT_EQ(At(backend, 190, 190), kRed);
  });
}

// With no picture there is nothing for the key to cut: the show's roses without a normal
// picture are black squares although they are keyed.
TEST_F(ComponentsTest, ButtonWithoutPictureIsABlackSquareKeyedOrNot) {
  Run([](HeadlessBackend& backend) {
    const ComponentRef back = Get("back");
    SetVisible(back, true);
    ProcessPendingEvents();
    // The back button spans x 50 to 149 and y 100 to 199; (60, 110) is inside it and (40, 110) is
    // left of it, where the grey box shows.
    EXPECT_EQ(At(backend, 60, 110), kBlack);
    EXPECT_EQ(At(backend, 40, 110), kLightGrey);
    SetTransparentColor(back, kMagentaRef);
    ProcessPendingEvents();
    // A key changes neither the black fill nor the hit area: a click at the same point still
    // reaches the back button.
    EXPECT_EQ(At(backend, 60, 110), kBlack);
    Do(backend, ScriptedInput::ClickAt({60, 110}));
    EXPECT_EQ(gLog, std::vector<std::string>{"click back"});
  });
}

TEST_F(ComponentsTest, KeyCutsTheDrawingAndTheHitAreaSoClicksReachWhatLiesBehind) {
  Run([](HeadlessBackend& backend) {
    const ComponentRef front = Get("front");
    const ComponentRef back = Get("back");
    SetNormalImage(back, test::SolidPng(100, 100, kBlue));
    SetNormalImage(front, HalfKeyed(kRed));
    SetTransparentColor(front, kMagentaRef);
    SetVisible(front, true);
    SetVisible(back, true);
    ProcessPendingEvents();
    // (120, 190) is 20 pixels into the front button, in its keyed left half, and inside the back
    // button; (170, 190) is 70 pixels in, on the red half.
    EXPECT_EQ(At(backend, 120, 190), kBlue);  // the front's keyed half shows the back
    EXPECT_EQ(At(backend, 170, 190), kRed);
    Do(backend, ScriptedInput::ClickAt({120, 190}));
    Do(backend, ScriptedInput::ClickAt({170, 190}));
    // A picture smaller than the button: the uncovered rest takes no click either.
    SetNormalImage(front, test::SolidPng(60, 60, kRed));
    ProcessPendingEvents();
    EXPECT_EQ(At(backend, 180, 190), kLightGrey);
    Do(backend, ScriptedInput::ClickAt({180, 190}));
    Do(backend, ScriptedInput::ClickAt({130, 130}));
  });
  // Checked after Run returns, so every click of the body is in; the click at (180, 190) adds
  // nothing.
  EXPECT_EQ(gLog, (std::vector<std::string>{"click back", "click front", "click front"}));
}

TEST_F(ComponentsTest, TransparentLabelDrawsOnlyItsTextAndLetsClicksThrough) {
  Run([](HeadlessBackend& backend) {
    const ComponentRef front = Get("front");
    SetNormalImage(front, test::SolidPng(100, 100, kRed));
    SetVisible(front, true);
    ProcessPendingEvents();
    const gfx::Bitmap screen = backend.Capture();
    // The text colour 0xFF0000 is treated as blue here: caption pixels over the red button are
    // counted as those whose blue exceeds their red.
    int bluish = 0;
    for (int y = 100; y < 140; ++y) {
      for (int x = 100; x < 200; ++x) {
        const gfx::Pixel p = screen.At(x, y);
        bluish += gfx::BlueOf(p) > gfx::RedOf(p) ? 1 : 0;
      }
    }
    EXPECT_GT(bluish, 20);                 // the caption, in its text colour
    EXPECT_EQ(screen.At(101, 101), kRed);  // no background of its own
    // The click at (150, 120) falls inside the label yet reaches the button beneath it.
    Do(backend, ScriptedInput::ClickAt({150, 120}));
    EXPECT_EQ(gLog, std::vector<std::string>{"click front"});
  });
}

TEST_F(ComponentsTest, LabelFillsItsBackgroundThenDrawsItsText) {
  Run([](HeadlessBackend& backend) {
    // The label spans y 250 to 299 across the full width; its centred caption should cross row 258
    // somewhere between x 150 and 249.
    const gfx::Bitmap screen = backend.Capture();
    EXPECT_EQ(screen.At(2, 298), kGreen);
    bool text = false;
    for (int x = 150; x < 250 && !text; ++x) text = screen.At(x, 258) != kGreen;
    EXPECT_TRUE(text);
    SetTextColor(Get("label"), 0x0000FF);
    // With an empty caption the new text colour draws nothing, so sampling row 258 every 7 pixels
    // checks that the repaint covered the old text with background.
    SetCaption(Get("label"), "");
    ProcessPendingEvents();
    const gfx::Bitmap after = backend.Capture();
    for (int x = 0; x < 400; x += 7) EXPECT_EQ(after.At(x, 258), kGreen);
  });
}

TEST_F(ComponentsTest, CopiesStartFromTheTemplateHiddenAndStackBehindTheOriginal) {
  Run([](HeadlessBackend& backend) {
    const ComponentRef front = Get("front");
    SetTag(front, "1");
    Move(front, 200, 100);
    SetVisible(front, true);
    // Copies are taken after the original was retagged, moved and shown, yet they start with the
    // template's tag, width, place and hidden state.
    const ComponentRef first = CopyComponent(front);
    const ComponentRef second = CopyComponent(front);
    EXPECT_EQ(Tag(first), "front");
    EXPECT_EQ(Width(first), 100);
    ProcessPendingEvents();
    // (120, 120) is inside the template place but outside the moved original at x 200 to 299, so
    // the box shows.
    EXPECT_EQ(At(backend, 120, 120), kLightGrey);  // hidden, at the template place
    for (const ComponentRef copy : {first, second}) {
      Move(copy, 200, 100);
      SetVisible(copy, true);
    }
    SetTag(first, "2");
    SetTag(second, "3");
    // Each click reaches the topmost visible of the three: the original, then the second copy once
    // the original is hidden, then the first. Each new copy therefore lies just behind the
    // original, above older copies.
    Do(backend, ScriptedInput::ClickAt({250, 150}));
    SetVisible(front, false);
    Do(backend, ScriptedInput::ClickAt({250, 150}));
    SetVisible(second, false);
    Do(backend, ScriptedInput::ClickAt({250, 150}));
    // The copies have no pictures: black squares, drawn below the name label.
    EXPECT_EQ(At(backend, 250, 190), kBlack);
  });
  EXPECT_EQ(gLog, (std::vector<std::string>{"click 1", "click 3", "click 2"}));
}

TEST_F(ComponentsTest, PropertyWritesDamageExactlyTheOldAndNewRectangles) {
  Run([](HeadlessBackend& /*backend*/) {
    const WindowRef window = FindWindow(Stage().name);
    const ComponentRef front = Get("front");
    // Nothing is pending because the button is still hidden.
    SetNormalImage(front, test::SolidPng(100, 100, kRed));  // hidden: nothing to repaint
    EXPECT_TRUE(PendingDamage(window).empty());
    SetVisible(front, true);
    ProcessPendingEvents();
    // Moving from (100, 100) to (250, 120) damages the old and new 100 x 100 rectangles
    // separately, not their union.
    Move(front, 250, 120);
    auto damage = PendingDamage(window);
    // Sorting by left edge keeps the check independent of the order PendingDamage returns.
    std::sort(damage.begin(), damage.end(), [](gfx::Rect a, gfx::Rect b) { return a.x < b.x; });
    EXPECT_EQ(damage, (std::vector<gfx::Rect>{{100, 100, 100, 100}, {250, 120, 100, 100}}));
    ProcessPendingEvents();
    // The same place, size and picture as before leave nothing to repaint.
    Move(front, 250, 120, 100, 100);
    SetNormalImage(front, test::SolidPng(100, 100, kRed));  // the same picture
    EXPECT_TRUE(PendingDamage(window).empty());
  });
}

TEST_F(ComponentsTest, AHighlightStepRepaintsOnlyTheTwoButtons) {
  Run([](HeadlessBackend& backend) {
    const WindowRef window = FindWindow(Stage().name);
    const ComponentRef front = Get("front");
    const ComponentRef back = Get("back");
    // At x 250 to 349, the front no longer overlaps the back at x 50 to 149.
    Move(front, 250, 150);
    for (const ComponentRef button : {front, back}) {
      SetNormalImage(button, test::SolidPng(100, 100, kRed));
      SetVisible(button, true);
    }
    ProcessPendingEvents();
    SetNormalImage(front, test::SolidPng(100, 100, kGreen));
    SetNormalImage(back, test::SolidPng(100, 100, kGreen));
    ProcessPendingEvents();
    // Two separate 100 x 100 rectangles repaint 20000 pixels; their bounding rectangle, x 50 to
    // 349 by y 100 to 249, would be 45000.
    EXPECT_EQ(RepaintsOf(window).lastPixels, 2 * 100 * 100);
    EXPECT_EQ(At(backend, 260, 240), kGreen);
  });
}

TEST_F(ComponentsTest, BoxStretchesItsPictureOverItsBackgroundColour) {
  Run([](HeadlessBackend& backend) {
    // The 2 x 1 picture, red then blue, stretched over the 400-pixel-wide box paints the left half
    // red and the right half blue.
    auto bitmap = *gfx::Bitmap::Create(2, 1, kRed);
    bitmap.Set(1, 0, kBlue);
    SetPicture(Get("box"), test::PngOf(bitmap));
    ProcessPendingEvents();
    EXPECT_EQ(At(backend, 5, 60), kRed);
    EXPECT_EQ(At(backend, 395, 60), kBlue);
    // Resized after it was shown, the box stretches the same picture to its new size.
    Move(Get("box"), 0, 0, 200, 300);
    ProcessPendingEvents();
    EXPECT_EQ(At(backend, 5, 60), kRed);
    EXPECT_EQ(At(backend, 195, 60), kBlue);
    // At 200 wide the blue half covers x 100 to 199; x 205 lies past the box.
    EXPECT_NE(At(backend, 205, 60), kBlue);
    Move(Get("box"), 0, 0, 400, 300);
    // These three bytes decode to no picture, and the box shows its background colour alone.
    SetPicture(Get("box"), std::vector<std::uint8_t>{1, 2, 3});
    ProcessPendingEvents();
    EXPECT_EQ(At(backend, 395, 60), kLightGrey);
  });
}

TEST_F(ComponentsTest, AnimatedPictureAdvancesOnItsFrameDelaysOnlyWhileItShows) {
  Run([](HeadlessBackend& backend) {
    // Red for 50 ms, then blue for 10 ms, a delay too short to honour: 100 ms.
    using image::fixtures::GifFrame;
    // Two colour entries of three bytes each: index 0 is red, index 1 is blue.
    const std::vector<std::uint8_t> palette = {255, 0, 0, 0, 0, 255};
    const std::vector<GifFrame> frames = {
        {.width = 2, .height = 1, .indices = {0, 0}, .delayCs = 5},
        {.width = 2, .height = 1, .indices = {1, 1}, .delayCs = 1}};
    sys::Clock& clock = backend.GetClock();
    SetPicture(Get("box"), image::fixtures::EncodeGif(2, 1, palette, frames));
    sys::Millis start = clock.Now();
    // Waits from the current virtual time up to `at`, which must not be earlier, then handles
    // events and reads a point of the box.
    const auto colourAt = [&](sys::Millis at) {
      Wait(static_cast<int>(at - clock.Now()));
      ProcessPendingEvents();
      return At(backend, 5, 60);
    };
    // Red holds 50 ms, to start + 49; blue begins at 50 and holds 100 ms, to 149; red returns at
    // 150.
    EXPECT_EQ(colourAt(start + 49), kRed);
    EXPECT_EQ(colourAt(start + 50), kBlue);
    EXPECT_EQ(colourAt(start + 149), kBlue);
    EXPECT_EQ(colourAt(start + 150), kRed);
    // Hidden, it stands still; shown again, the frame it stood at gets its whole delay.
    SetVisible(Get("box"), false);
    // Hidden at start + 150 on the red frame, it still stands there 500 ms later.
    Wait(500);
    SetVisible(Get("box"), true);
    start = clock.Now();
    EXPECT_EQ(colourAt(start + 49), kRed);
    EXPECT_EQ(colourAt(start + 50), kBlue);
  });
}

TEST_F(ComponentsTest, EveryEvenClickOfARunIsADoubleClickAndRightReleaseGivesThePosition) {
  Run([](HeadlessBackend& backend) {
    // Five clicks at 10, 60, 110, 160 and 210 ms on a bare part of the box: the second and fourth
    // each pair with the one before, and the fifth starts a new pair alone. Single clicks log
    // nothing, since the box has no click handler.
    for (int i = 0; i < 5; ++i) backend.Schedule(10 + 50 * i, ScriptedInput::ClickAt({350, 50}));
    // Waiting 300 ms queues all five clicks before any is handled.
    Wait(300);
    ProcessPendingEvents();
    Do(backend, ScriptedInput::RightClickAt({301, 62}));
  });
  EXPECT_EQ(gLog, (std::vector<std::string>{"double-click", "double-click", "right 301,62"}));
}

}  // namespace
}  // namespace rh::gui
