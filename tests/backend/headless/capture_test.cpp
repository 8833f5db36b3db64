/*
 * Checks how the headless backend composes its 8x4 virtual screen, records calls and delivers
 * captures, comparing the screen as rows of palette letters from ScreenRows. Every test runs on
 * HeadlessFixture, whose constructor registers the test thread with the backend's clock. A
 * ThreadService built on that clock makes Sleep advance virtual time, and captures scheduled with
 * CaptureAt or CaptureIfChangedAt fire as the clock passes their times. Records() returns the
 * backend calls in order with the virtual time of each, so a test can read back what a present
 * copied.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/sys/thread_service.h"
#include "tests/support/present_frame.h"
#include "tests/support/temp_folder.h"

#include "tests/backend/headless/headless_fixture.h"

namespace rh::backend {
namespace {

using CaptureTest = HeadlessFixture;

TEST_F(CaptureTest, KeyedPixelsShowWhatLiesBehind) {
  SolidWindow({0, 0, 6, 3}, 'r');
  const NativeId overlay = ShownWindow({3, 1, 4, 3}, {"mbmb", "bmmg", "gggm"});
  // Created after the overlay, so it stacks above both, but hidden at once: the rows below show no
  // green except the overlay's own.
  const NativeId hidden = SolidWindow({0, 0, 8, 4}, 'g');
  backend.ShowWindow(hidden, false);
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"rrrrrr..",  //
                                                    "rrrmbmb.",  //
                                                    "rrrbmmg.",  //
                                                    "...gggm."}));
  // Keying makes magenta pixels see-through. (3,1) now shows the red window below it. (6,3) lies
  // outside the red window and the hidden green one is skipped, so it shows the desktop.
  backend.SetColorKey(overlay, kKey);
  EXPECT_EQ(ScreenRows(), (std::vector<std::string>{"rrrrrr..",  //
                                                    "rrrrbrb.",  //
                                                    "rrrbrrg.",  //
                                                    "...ggg.."}));
  // The window keeps its own pixels; the key only decides what the screen shows.
  EXPECT_EQ(backend.PresentedPixel(overlay, {0, 0}), kKey);
}

TEST_F(CaptureTest, PresentCopiesOnlyTheDamageClippedToTheWindowAndRecordsIt) {
  const NativeId window = SolidWindow({0, 0, 4, 2}, 'r');
  const gfx::Bitmap blue = test::BitmapFromRows({"bbbb", "bbbb"}, kPalette);
  // Rects are {x, y, width, height} in window coordinates. The second reaches far past the 4x2
  // window and is cut to its single pixel (3,1).
  const gfx::Rect damage[] = {{1, 0, 1, 1}, {3, 1, 5, 5}};
  test::PresentFrame(backend, window, blue, damage);
  // Only (1,0) and (3,1) turn blue, although the whole frame is blue.
  EXPECT_EQ(ScreenRows(),
            (std::vector<std::string>{"rbrr....", "rrrb....", "........", "........"}));
  const auto records = backend.Records();
  ASSERT_FALSE(records.empty());
  const BackendRecord& last = records.back();
  EXPECT_EQ(last.kind, RecordKind::Presented);
  EXPECT_EQ(last.window, window);
  // The record keeps the damage after clipping, not as it was passed.
  EXPECT_EQ(last.damage, (std::vector<gfx::Rect>{{1, 0, 1, 1}, {3, 1, 1, 1}}));
  // pixels counts what was copied: 1 + 1 from the two clipped rects.
  EXPECT_EQ(last.pixels, 2);
}

TEST_F(CaptureTest, RecordsHoldEveryCallWithItsVirtualTime) {
  // Built on the backend's clock, so Sleep moves the virtual time that stamps the records.
  sys::ThreadService threads(backend.GetClock());
  WindowSpec wanted;
  wanted.rect = {0, 0, 2, 2};
  const NativeId window = backend.CreateWindow(wanted);
  threads.Sleep(40);
  // Each move makes its own record even though the moves are tiny. The thousand moves fill records
  // 1 to 1000, all at time 40.
  for (int x = 1; x <= 1000; ++x) backend.MoveWindow(window, {x, 0, 2, 2});
  backend.ShowWindow(window, true);
  backend.SetAlwaysOnTop(window, true);
  threads.Sleep(60);
  backend.RaiseWindow(window);
  backend.SetColorKey(window, kKey);
  backend.ShowWindow(window, false);
  backend.DestroyWindow(window);

  const auto records = backend.Records();
  // 1 create + 1000 moves + 6 calls after them.
  ASSERT_EQ(records.size(), 1007u);
  EXPECT_EQ(records[0].kind, RecordKind::Created);
  EXPECT_EQ(records[0].rect, wanted.rect);
  EXPECT_EQ(records[0].time, 0);
  EXPECT_EQ(records[1000].kind, RecordKind::Moved);
  EXPECT_EQ(records[1000].rect, (gfx::Rect{1000, 0, 2, 2}));
  EXPECT_EQ(records[1000].time, 40);
  const std::vector<RecordKind> tail = {RecordKind::Shown,  RecordKind::AlwaysOnTopSet,
                                        RecordKind::Raised, RecordKind::ColorKeySet,
                                        RecordKind::Hidden, RecordKind::Destroyed};
  for (std::size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(records[1001 + i].kind, tail[i]) << i;
    EXPECT_EQ(records[1001 + i].window, window) << i;
  }
  // records[1002] is the AlwaysOnTopSet, whose flag holds the value passed.
  EXPECT_TRUE(records[1002].flag);
  // The Raised call comes after both sleeps: 40 + 60 = 100.
  EXPECT_EQ(records[1003].time, 100);
  EXPECT_EQ(records[1004].colorKey, kKey);
}

// The UI thread presents a new colour every 100 ms; captures at exact times see what was on the
// screen then, and one due together with a wake-up sees the screen before the thread goes on.
TEST_F(CaptureTest, ACaptureAtATimeSeesTheScreenOfThatMoment) {
  sys::ThreadService threads(backend.GetClock());
  std::vector<std::pair<sys::Millis, char>> seen;
  for (sys::Millis t : {50, 100, 150, 250}) {
    // Each callback gets the composed screen and its due time; only the top-left letter is kept.
    backend.CaptureAt(t, [&seen](const gfx::Bitmap& screen, sys::Millis at) {
      seen.emplace_back(at, test::RowsFromBitmap(screen, kPalette)[0][0]);
    });
  }
  const NativeId window = SolidWindow({0, 0, 8, 4}, 'r');
  for (char colour : {'g', 'b'}) {
    // Wakes at 100 and then 200 and presents after each wake; the capture due at 100 still sees
    // red.
    threads.Sleep(100);
    const gfx::Bitmap frame = test::BitmapFromRows({std::string(8, colour)}, kPalette);
    const gfx::Rect row = frame.Bounds();
    test::PresentFrame(backend, window, frame, {&row, 1});
  }
  // Carries the clock to 300, so the capture at 250 has fired before seen is checked.
  threads.Sleep(100);
  EXPECT_EQ(seen, (std::vector<std::pair<sys::Millis, char>>{
                      {50, 'r'}, {100, 'r'}, {150, 'g'}, {250, 'b'}}));
}

// A capture that only wants changes composes the screen at the first time, after a present and
// after a move, and at no other time.
TEST_F(CaptureTest, ACaptureOfChangesComposesOnlyAfterAChange) {
  sys::ThreadService threads(backend.GetClock());
  std::vector<std::pair<sys::Millis, std::string>> seen;
  for (sys::Millis t : {50, 80, 150, 180, 250, 280}) {
    // screen is null when nothing changed since the last composition; "-" marks that case.
    backend.CaptureIfChangedAt(t, [&seen](const gfx::Bitmap* screen, sys::Millis at) {
      seen.emplace_back(at, screen ? test::RowsFromBitmap(*screen, kPalette)[0] : "-");
    });
  }
  // Made at time 0, before the first due time, so the capture at 50 shows it.
  const NativeId window = SolidWindow({0, 0, 2, 1}, 'r');
  threads.Sleep(100);
  const gfx::Bitmap frame = test::BitmapFromRows({"gg"}, kPalette);
  const gfx::Rect row = frame.Bounds();
  test::PresentFrame(backend, window, frame, {&row, 1});
  threads.Sleep(100);
  // A move counts as a change just as a present does: the capture at 250 shows the window at x 2.
  backend.MoveWindow(window, {2, 0, 2, 1});
  threads.Sleep(100);
  EXPECT_EQ(seen, (std::vector<std::pair<sys::Millis, std::string>>{{50, "rr......"},
                                                                    {80, "-"},
                                                                    {150, "gg......"},
                                                                    {180, "-"},
                                                                    {250, "..gg...."},
                                                                    {280, "-"}}));
}

TEST_F(CaptureTest, SavesTheScreenAsAPngFile) {
  SolidWindow({0, 0, 4, 4}, 'g');
  test::TempFolder folder;
  const std::string path = folder.Path() + "/screen.png";
  // Writes the currently composed screen; succeeds when the folder exists.
  ASSERT_TRUE(backend.SaveCapturePng(path));
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(bytes.size(), 8u);
  // The file starts with the eight-byte PNG signature.
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // A parent folder that does not exist makes the save return false.
  EXPECT_FALSE(backend.SaveCapturePng(folder.Path() + "/missing/screen.png"));
}

}  // namespace
}  // namespace rh::backend
