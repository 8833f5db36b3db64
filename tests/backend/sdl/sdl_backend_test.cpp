/*
 * Runs the SDL backend against the fixture's X server and checks the results on the server side
 * through screen_. It looks at pixel colours, window positions, whether the server keeps a
 * window's contents, and the bounding and input shapes a colour key cuts. Tests create windows,
 * present frames with PresentFrame and let events flow with Pump, which returns the events it saw.
 * The two tests without the fixture check that CreateSdlBackend refuses displays it cannot use and
 * starts no session bus.
 */
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/painter.h"
#include "sdl_fixture.h"
#include "tests/support/present_frame.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_colors.h"

namespace rh::backend {
namespace {

using Kind = X11Screen::ShapeKind;

using test::kBlue;
using test::kGreen;
using test::kRed;

// Keeps the low 24 bits, so a Pixel compares with the values screen_->PixelAt returns.
std::uint32_t Rgb(gfx::Pixel p) {
  return p & 0xFFFFFFu;
}

// One flag per pixel: true where the frame is not the key colour.
std::vector<bool> OpaqueMask(const gfx::Bitmap& frame, gfx::Pixel key) {
  std::vector<bool> mask;
  // Row by row with x running fastest, the order ShapeMask results are compared in.
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) mask.push_back(!gfx::SameColor(frame.At(x, y), key));
  }
  return mask;
}

TEST(SdlBackendDisplayTest, NoUsableDisplayGivesNoBackend) {
  // SDL would fall back to its invisible drivers; the environment must not choose one either.
  struct Case {
    const char* display;
    const char* driver;
  };
  // No display, a display name expected to have no server, an invisible SDL driver named in the
  // environment, and both together. Every case must give nullptr.
  const Case cases[] = {{nullptr, nullptr},
                        {":987", nullptr},
                        {nullptr, "offscreen"},
                        {nullptr, "dummy"},
                        {":987", "offscreen"}};
  std::optional<std::string> savedDisplay;
  // DISPLAY is put back at the end; SDL_VIDEODRIVER is left unset.
  if (const char* d = std::getenv("DISPLAY")) savedDisplay = d;
  for (const Case& c : cases) {
    c.display ? setenv("DISPLAY", c.display, 1) : unsetenv("DISPLAY");
    c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(CreateSdlBackend(), nullptr) << "DISPLAY=" << (c.display ? c.display : "")
                                           << " SDL_VIDEODRIVER=" << (c.driver ? c.driver : "");
  }
  unsetenv("SDL_VIDEODRIVER");
  savedDisplay ? setenv("DISPLAY", savedDisplay->c_str(), 1) : unsetenv("DISPLAY");
}

// SDL tries the session bus once per process: this case means something only as the first start
// of SDL in its process, as CTest runs it.
TEST(SdlBackendDisplayTest, StartsNoSessionBusOfItsOwn) {
  // A 64x48 Xvfb server of the test's own gives a display that works.
  std::unique_ptr<XvfbDisplay> xvfb = XvfbDisplay::Start(64, 48);
  if (!xvfb) GTEST_SKIP() << "Xvfb is not installed or did not start";
  // A dbus-launch of the test's own, first on the path, that leaves a mark when run; the runtime
  // folder has no bus in it.
  test::TempFolder folder;
  const std::string mark = folder.Path() + "/launched";
  // A fake dbus-launch that touches mark and exits 1. Placed first on PATH, it is found before any
  // other.
  const std::string launcher =
      folder.Write("bin/dbus-launch", "#!/bin/sh\ntouch '" + mark + "'\nexit 1\n");
  // owner_all makes the script executable.
  std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  // nullopt means the variable is unset; XDG_RUNTIME_DIR points at a folder with no bus in it.
  const std::map<std::string, std::optional<std::string>> environment = {
      {"DISPLAY", xvfb->Name()},
      {"PATH", folder.Path() + "/bin:" + std::getenv("PATH")},
      {"XDG_RUNTIME_DIR", folder.Path()},
      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
  // Earlier values, so the loop at the end can restore them.
  std::map<std::string, std::optional<std::string>> saved;
  for (const auto& [name, value] : environment) {
    const char* before = std::getenv(name.c_str());
    saved[name] = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

  std::unique_ptr<Backend> backend = CreateSdlBackend();
  EXPECT_TRUE(backend);
  // mark exists only if the fake dbus-launch was run.
  EXPECT_FALSE(std::filesystem::exists(mark)) << "dbus-launch ran";
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "the environment changed";
  // The backend goes before the environment is put back.
  backend.reset();
  for (const auto& [name, value] : saved) {
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
}

TEST_F(SdlBackendTest, DriverNamedInTheEnvironmentIsIgnored) {
  // The fixture's backend is replaced by one made with the variable set.
  backend_.reset();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  backend_ = SdlBackend::Create();
  // Unset before the asserts, so an early return cannot leave it set for later tests.
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(backend_);
  EXPECT_EQ(backend_->ScreenSize(), kScreen);
  // The window turns up on the fixture's X server, so the backend drew there despite the dummy
  // driver named.
  ShowFilled("real", {10, 10, 50, 50}, kRed);
  EXPECT_NE(screen_->FindWindow("real"), 0u);
  EXPECT_EQ(screen_->PixelAt(30, 30), Rgb(kRed));
}

TEST_F(SdlBackendTest, LegacyClientsReadEveryTitleAsItWasGiven) {
  // Chinese goes as COMPOUND_TEXT, Latin-1 as STRING; both decode to the UTF-8 title.
  const char* titles[] = {("\xe6\xa0\x87\xe9\xa2\x98"
                           "16"),
                          "caf\xc3\xa9", "Roseheart"};
  for (const char* title : titles) {
    // FindWindow looks each title up on the server by the same UTF-8 bytes; a non-zero id means
    // the server holds it as given.
    ShowFilled(title, {10, 10, 20, 20}, kRed);
    EXPECT_NE(screen_->FindWindow(title), 0u) << title;
  }
}

TEST_F(SdlBackendTest, PresentShowsOnlyTheDamagedAreas) {
  gfx::Rect rect{20, 30, 100, 80};
  // rect spans x 20 to 119 and y 30 to 109; the checks below test both corners and the point just
  // past them.
  NativeId id = ShowFilled("window", rect, kRed);
  EXPECT_EQ(screen_->PixelAt(20, 30), Rgb(kRed));
  EXPECT_EQ(screen_->PixelAt(119, 109), Rgb(kRed));
  EXPECT_NE(screen_->PixelAt(120, 110), Rgb(kRed));

  gfx::Bitmap green = Filled(rect.GetSize(), kGreen);
  // In window coordinates; the 100x80 window cuts the second rect to {90, 70, 10, 10}.
  const gfx::Rect damage[] = {{10, 10, 20, 20}, {90, 70, 50, 50}};  // the second runs off the end
  test::PresentFrame(*backend_, id, green, damage);
  // In screen terms the first rect covers x 30 to 49 and y 40 to 59, so (49,59) turns green and
  // (50,60) stays red.
  EXPECT_EQ(screen_->PixelAt(20 + 10, 30 + 10), Rgb(kGreen));
  EXPECT_EQ(screen_->PixelAt(20 + 29, 30 + 29), Rgb(kGreen));
  EXPECT_EQ(screen_->PixelAt(20 + 30, 30 + 30), Rgb(kRed));
  // The clipped second rect covers x 110 to 119 and y 100 to 109 on screen.
  EXPECT_EQ(screen_->PixelAt(20 + 95, 30 + 75), Rgb(kGreen));
  // (70,80) lies between the two rects and keeps the first frame.
  EXPECT_EQ(screen_->PixelAt(20 + 50, 30 + 50), Rgb(kRed));
}

TEST_F(SdlBackendTest, UncoveredWindowShowsItsLastFrameAgain) {
  const gfx::Bitmap red = Filled({200, 200}, kRed);
  const gfx::Bitmap green = Filled({100, 100}, kGreen);
  NativeId below = ShowFrame("below", {0, 0, 200, 200}, red);
  NativeId above = ShowFrame("above", {50, 50, 100, 100}, green);
  // Once a window is out, the server keeps its pixels from a frame presented again whole.
  Pump(100, {{below, &red}, {above, &green}});
  // The green window covers x and y 50 to 149.
  EXPECT_EQ(screen_->PixelAt(100, 100), Rgb(kGreen));
  // Hiding it uncovers the red window below at (100,100).
  backend_->ShowWindow(above, false);
  for (const InputEvent& event : Pump(200)) {
    EXPECT_NE(event.kind, InputKind::Expose) << "the server repaints from what it kept";
  }
  EXPECT_EQ(screen_->PixelAt(100, 100), Rgb(kRed));
}

TEST_F(SdlBackendTest, FramePresentedRightAfterShowingIsAskedForOnlyForTheStore) {
  // Presented in two halves before any event is pumped.
  NativeId id = backend_->CreateWindow({.rect = {40, 30, 120, 80}, .titleUtf8 = "prompt"});
  backend_->ShowWindow(id, true);
  gfx::Bitmap frame = Filled({120, 80}, kRed);
  const gfx::Rect halves[] = {{0, 0, 120, 40}, {0, 40, 120, 40}};
  test::PresentFrame(*backend_, id, frame, halves);
  // The map's own exposure came before the frame and is dropped; the store wants it once.
  const std::vector<InputEvent> exposures = OfKind(Pump(200), InputKind::Expose);
  ASSERT_EQ(exposures.size(), 1u);
  // A single exposure, in window coordinates, covering the whole window rather than one per half.
  EXPECT_EQ(exposures[0].area, (gfx::Rect{0, 0, 120, 80}));
  EXPECT_EQ(screen_->PixelAt(100, 100), Rgb(kRed));
}

TEST_F(SdlBackendTest, WindowShownBeforeItsFirstFrameAsksForOne) {
  NativeId id = backend_->CreateWindow({.rect = {0, 0, 100, 100}, .titleUtf8 = "blank"});
  backend_->ShowWindow(id, true);
  int exposes = 0;
  // Only exposures of this window are counted, and at least one must come.
  for (const InputEvent& event : Pump(200)) {
    if (event.kind == InputKind::Expose && event.window == id) ++exposes;
  }
  EXPECT_GE(exposes, 1);
}

TEST_F(SdlBackendTest, ExposuresNameTheAreaToPresentAgain) {
  NativeId id = backend_->CreateWindow({.rect = {40, 30, 120, 80}, .titleUtf8 = "exposed"});
  backend_->ShowWindow(id, true);
  gfx::Rect exposed;
  for (const InputEvent& event : Pump(200)) {
    // Several exposures may come; their union must cover the whole window in window coordinates.
    if (event.kind == InputKind::Expose && event.window == id) exposed = exposed.United(event.area);
  }
  EXPECT_EQ(exposed, (gfx::Rect{0, 0, 120, 80}));
}

TEST_F(SdlBackendTest, ShapeGrownAndFilledByOnePresentIsNotExposedAgain) {
  // The server exposes what a new shape uncovers; the present fills it at once, so asking for
  // it again would reshape, and be exposed, without end.
  gfx::Rect rect{10, 10, 200, 100};
  NativeId id = backend_->CreateWindow({.rect = rect, .titleUtf8 = "growing"});
  backend_->SetColorKey(id, kKey);
  backend_->ShowWindow(id, true);
  Pump(100);
  // All key except one red rect at local x 20 to 69 and y 20 to 49, so only that rect is opaque.
  gfx::Bitmap frame = Filled(rect.GetSize(), kKey);
  gfx::Painter(frame).FillRect({20, 20, 50, 30}, kRed);
  gfx::Rect whole = frame.Bounds();
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  for (const InputEvent& event : Pump(200)) EXPECT_NE(event.kind, InputKind::Expose);
  // Local (30,30) lies in the red rect; local (100,80) is keyed.
  EXPECT_EQ(screen_->PixelAt(10 + 30, 10 + 30), Rgb(kRed));
  EXPECT_EQ(screen_->PixelAt(10 + 100, 10 + 80), 0u);  // keyed: the black screen shows
}

TEST_F(SdlBackendTest, ColourKeyCutsDrawingAndInputAlike) {
  ShowFilled("behind", {0, 0, kScreen.width, kScreen.height}, kBlue);
  gfx::Rect rect{10, 10, 100, 80};
  gfx::Bitmap frame = Filled(rect.GetSize(), kKey);
  gfx::Painter painter(frame);
  painter.FillRect({5, 5, 20, 10}, kRed);
  painter.FillRect({50, 30, 30, 40}, kRed);
  // A single pixel in the far corner checks that the mask reaches the window's last row and
  // column.
  painter.FillRect({99, 79, 1, 1}, kRed);
  NativeId id = backend_->CreateWindow({.rect = rect, .titleUtf8 = "keyed"});
  // Key and present come before showing, and the shapes are checked before any Pump.
  backend_->SetColorKey(id, kKey);
  gfx::Rect whole = frame.Bounds();
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  backend_->ShowWindow(id, true);
  unsigned long xid = screen_->FindWindow("keyed");
  ASSERT_NE(xid, 0u);
  for (Kind kind : {Kind::Bounding, Kind::Input}) {
    // The bounding shape cuts drawing and the input shape cuts pointer hits; both must match the
    // opaque pixels.
    EXPECT_EQ(screen_->ShapeMask(xid, kind, rect.GetSize()), OpaqueMask(frame, kKey));
  }
  Pump(100);
  // (16,16) is local (6,6) in the first red rect. (40,16) is local (30,6), which is keyed, so the
  // blue window shows. (109,89) is the corner pixel.
  EXPECT_EQ(screen_->PixelAt(10 + 6, 10 + 6), Rgb(kRed));
  EXPECT_EQ(screen_->PixelAt(10 + 30, 10 + 6), Rgb(kBlue));
  EXPECT_EQ(screen_->PixelAt(10 + 99, 10 + 79), Rgb(kRed));

  // A partial present reshapes the damaged area only: outside it the frame is unchanged.
  gfx::Rect damage{40, 20, 50, 50};
  painter.FillRect(damage, kKey);
  // The damage wholly covers the second red rect, which drops out of the mask. The first rect and
  // the corner pixel lie outside the damage and stay.
  painter.FillRect({40, 20, 3, 3}, kGreen);
  test::PresentFrame(*backend_, id, frame, {&damage, 1});
  for (Kind kind : {Kind::Bounding, Kind::Input}) {
    EXPECT_EQ(screen_->ShapeMask(xid, kind, rect.GetSize()), OpaqueMask(frame, kKey));
  }
}

// The server keeps the pixels of the windows below while a shaped window moves over them; that
// store costs it a copy of all that is drawn, and goes with the last colour-keyed window.
TEST_F(SdlBackendTest, StoresGoWithTheLastKeyedWindowAndTheScreenKeepsItsPixels) {
  const gfx::Rect full{0, 0, kScreen.width, kScreen.height};
  const gfx::Bitmap stage = Filled(full.GetSize(), kBlue);
  const NativeId main = ShowFrame("stage", full, stage);
  Pump(100, {{main, &stage}});
  const unsigned long xid = screen_->FindWindow("stage");
  ASSERT_NE(xid, 0u);
  // The stage keeps its contents before any keyed window is made.
  ASSERT_TRUE(screen_->KeepsContents(xid));
  const gfx::Rect rect{10, 10, 100, 50};
  gfx::Bitmap text = Filled(rect.GetSize(), kKey);
  // The red rect covers local x 5 to 44 and y 5 to 24, so screen (20,20) falls inside it.
  gfx::Painter(text).FillRect({5, 5, 40, 20}, kRed);
  // Round 0 hides the keyed window before destroying it; round 1 destroys it while it is shown.
  for (int round = 0; round < 2; ++round) {
    const NativeId keyed = backend_->CreateWindow({.rect = rect, .titleUtf8 = "keyed"});
    backend_->SetColorKey(keyed, kKey);
    const gfx::Rect whole = text.Bounds();
    test::PresentFrame(*backend_, keyed, text, {&whole, 1});
    backend_->ShowWindow(keyed, true);
    Pump(100, {{main, &stage}, {keyed, &text}});
    EXPECT_EQ(screen_->PixelAt(20, 20), Rgb(kRed));
    // Hidden first, then gone: the store goes with the first.
    if (round == 0) {
      backend_->ShowWindow(keyed, false);
    } else {
      backend_->DestroyWindow(keyed);
    }
    Pump(200, {{main, &stage}});
    // Once the keyed window is hidden or gone, the stage no longer keeps its contents, yet it
    // shows blue everywhere checked, including under where the keyed window was.
    EXPECT_FALSE(screen_->KeepsContents(xid)) << round;
    for (gfx::Point p : {gfx::Point{20, 20}, gfx::Point{300, 300}, gfx::Point{639, 479}}) {
      EXPECT_EQ(screen_->PixelAt(p.x, p.y), Rgb(kBlue)) << round << ": " << p.x << "," << p.y;
    }
    // Round 0 still holds the hidden window and ends it here.
    if (round == 0) backend_->DestroyWindow(keyed);
  }
}

TEST_F(SdlBackendTest, WhollyKeyedWindowHasAnEmptyShapeAndNoKeyNoShape) {
  gfx::Rect rect{0, 0, 60, 40};
  NativeId id = backend_->CreateWindow({.rect = rect, .titleUtf8 = "empty"});
  backend_->SetColorKey(id, kKey);
  backend_->ShowWindow(id, true);
  gfx::Bitmap frame = Filled(rect.GetSize(), kKey);
  gfx::Rect whole = frame.Bounds();
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  unsigned long xid = screen_->FindWindow("empty");
  // 60x40 entries, all false: no pixel is opaque.
  std::vector<bool> nothing(60 * 40, false);
  for (Kind kind : {Kind::Bounding, Kind::Input}) {
    // Shaped with an empty mask, not left unshaped.
    EXPECT_TRUE(screen_->Shaped(xid, kind));
    EXPECT_EQ(screen_->ShapeMask(xid, kind, rect.GetSize()), nothing);
  }
  backend_->SetColorKey(id, std::nullopt);
  // Clearing the key removes both shapes.
  for (Kind kind : {Kind::Bounding, Kind::Input}) EXPECT_FALSE(screen_->Shaped(xid, kind));
}

TEST_F(SdlBackendTest, KeySetAfterPresentingShapesWhatIsShown) {
  gfx::Rect rect{0, 0, 60, 40};
  gfx::Bitmap frame = Filled(rect.GetSize(), kRed);
  gfx::Painter(frame).FillRect({10, 10, 20, 20}, kKey);
  NativeId id = ShowFrame("late", rect, frame);
  // The key is set after the frame was shown; the shape comes from that frame with no new present.
  backend_->SetColorKey(id, kKey);
  unsigned long xid = screen_->FindWindow("late");
  for (Kind kind : {Kind::Bounding, Kind::Input}) {
    EXPECT_EQ(screen_->ShapeMask(xid, kind, rect.GetSize()), OpaqueMask(frame, kKey));
  }
}

TEST_F(SdlBackendTest, MovesReachTheServerAndKeepTheShape) {
  gfx::Rect rect{100, 300, 80, 60};
  gfx::Bitmap frame = Filled(rect.GetSize(), kKey);
  gfx::Painter(frame).FillRect({0, 0, 10, 10}, kRed);
  NativeId id = backend_->CreateWindow({.rect = rect, .titleUtf8 = "moving"});
  backend_->SetColorKey(id, kKey);
  gfx::Rect whole = frame.Bounds();
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  backend_->ShowWindow(id, true);
  // Fifty one-pixel moves upward, with no pumping in between; the final place is y 250.
  for (int i = 1; i <= 50; ++i) backend_->MoveWindow(id, rect.Translated(0, -i));
  unsigned long xid = screen_->FindWindow("moving");
  Pump(100);
  EXPECT_EQ(screen_->PositionOf(xid), (gfx::Point{100, 250}));
  EXPECT_EQ(screen_->ShapeMask(xid, Kind::Bounding, rect.GetSize()), OpaqueMask(frame, kKey));
  // Local (5,5) lies in the red corner square.
  EXPECT_EQ(screen_->PixelAt(105, 255), Rgb(kRed));
}

TEST_F(SdlBackendTest, OnTopWindowStaysAboveWindowsShownOrRaisedLater) {
  WindowSpec onTopSpec;
  onTopSpec.alwaysOnTop = true;
  const gfx::Bitmap green = Filled({100, 100}, kGreen);
  const gfx::Bitmap red = Filled({300, 200}, kRed);
  NativeId onTop = ShowFrame("on top", {0, 0, 100, 100}, green, onTopSpec);
  NativeId normal = ShowFrame("normal", {0, 0, 200, 200}, red);
  // Raised before SDL has seen it mapped: SDL raises it only then, and the on-top window must
  // be put back above it after that.
  backend_->RaiseWindow(normal);
  // A window raised above another is asked for what it had lost below it.
  const std::map<NativeId, const gfx::Bitmap*> frames = {{onTop, &green}, {normal, &red}};
  // At (50,50) green must be on top, while red shows beside it at (150,150).
  Pump(100, frames);
  EXPECT_EQ(screen_->PixelAt(50, 50), Rgb(kGreen));
  EXPECT_EQ(screen_->PixelAt(150, 150), Rgb(kRed));
  backend_->RaiseWindow(normal);
  backend_->MoveWindow(normal, {0, 0, 300, 200});  // SDL raises a window it resizes
  gfx::Rect whole = red.Bounds();
  // The resized window needs a frame of its new size.
  test::PresentFrame(*backend_, normal, red, {&whole, 1});
  Pump(100, frames);
  // The on-top window stays above after the raise, the resize and the present.
  EXPECT_EQ(screen_->PixelAt(50, 50), Rgb(kGreen));

  // Clearing the flag lets the next raise put normal above it.
  backend_->SetAlwaysOnTop(onTop, false);
  backend_->RaiseWindow(normal);
  Pump(100, frames);
  EXPECT_EQ(screen_->PixelAt(50, 50), Rgb(kRed));
}

TEST_F(SdlBackendTest, ResizedWindowTakesFramesOfItsNewSize) {
  NativeId id = ShowFilled("resized", {0, 0, 50, 50}, kRed);
  gfx::Rect bigger{0, 0, 300, 200};
  // Grown from 50x50 to 300x200.
  backend_->MoveWindow(id, bigger);
  gfx::Bitmap frame = Filled(bigger.GetSize(), kBlue);
  gfx::Rect whole = frame.Bounds();
  test::PresentFrame(*backend_, id, frame, {&whole, 1});
  Pump(100);
  EXPECT_EQ(screen_->PixelAt(10, 10), Rgb(kBlue));
  // (290,190) lies only in the new area and shows the new frame.
  EXPECT_EQ(screen_->PixelAt(290, 190), Rgb(kBlue));
}

TEST_F(SdlBackendTest, PopupMenuStandsWhereItIsPut) {
  ShowFilled("main", {0, 0, kScreen.width, kScreen.height}, kBlue);
  WindowSpec menuSpec;
  menuSpec.role = WindowRole::PopupMenu;
  ShowFilled("menu", {300, 200, 80, 40}, kGreen, menuSpec);
  Pump(100);
  // The server reports the menu at the point it was given.
  EXPECT_EQ(screen_->PositionOf(screen_->FindWindow("menu")), (gfx::Point{300, 200}));
  EXPECT_EQ(screen_->PixelAt(300, 200), Rgb(kGreen));
  EXPECT_EQ(screen_->PixelAt(379, 239), Rgb(kGreen));
  // (380,240) lies just past the 80x40 menu and shows the blue main window.
  EXPECT_EQ(screen_->PixelAt(380, 240), Rgb(kBlue));
}

}  // namespace
}  // namespace rh::backend
