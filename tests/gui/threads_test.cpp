// Threads, waits and calls from other threads.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/backend/headless/headless_backend.h"
#include "tests/gui/loop_fixture.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using test::LoopStage;

// Checks three things on the headless backend: Wait treats negative times as zero, ending a worker
// drops the UI call it was blocked on, and an image written from a worker is already on the screen
// when the write returns, with no clock time passed. The worker functions take no arguments. They
// report through these atomics, which the tests read after RunHeadless returns, and they reach the
// backend through gBackend, which must be set before the worker starts.
std::atomic<bool> gPastTheCall{false};
HeadlessBackend* gBackend = nullptr;
std::atomic<bool> gOnScreenWhenReturned{false};
std::atomic<bool> gClockStood{false};

// Blocks inside SetTag until the UI thread handles the call, so gPastTheCall becomes true only if
// that call is run rather than dropped.
void Tagger() {
  SetTag(LoopStage::Rose(), "worker");
  gPastTheCall = true;
}

void Highlighter() {
  const sys::Millis before = gBackend->GetClock().Now();
  SetNormalImage(LoopStage::Rose(), test::SolidPng(100, 100, test::kGreen));
  // The write counts as having taken no time only if the backend clock reads the same before and
  // after it.
  gClockStood = gBackend->GetClock().Now() == before;
  gOnScreenWhenReturned = gBackend->Capture().At(150, 150) == test::kGreen;
  // Destroying the loaded window lets the test's RunMessageLoop return.
  DestroyWindow(FindWindow(LoopStage::Template().name));
}

TEST(ThreadsTest, WaitCountsNegativeAsZero) {
  test::RunHeadless([](HeadlessBackend& backend) {
    // -5 is counted as zero, so the clock stays at 0; the next Wait(25) then moves it to exactly
    // 25.
    Wait(-5);
    EXPECT_EQ(backend.GetClock().Now(), 0);
    Wait(25);
    EXPECT_EQ(backend.GetClock().Now(), 25);
    return 0;
  });
}

TEST(ThreadsTest, AnEndedWorkerIsReleasedAndItsPendingCallDropped) {
  gPastTheCall = false;
  test::RunHeadless([](HeadlessBackend&) {
    LoopStage::Load();
    const ThreadHandle worker = StartThread(Tagger);
    EXPECT_NE(worker.id, 0u);
    Wait(10);  // the worker's call waits for the UI thread, which does not process it
    EndThread(worker);
    ProcessPendingEvents();
    // ProcessPendingEvents did not run the dropped SetTag, so the tag still holds its loaded
    // value.
    EXPECT_EQ(Tag(LoopStage::Rose()), "1");
    EndThread(worker);  // again, or for a thread that is gone: nothing happens
    // A default handle is a no-op, like a second EndThread on a handle that is already ended.
    EndThread({});
    return 0;
  });
  EXPECT_FALSE(gPastTheCall);
}

TEST(ThreadsTest, AWriteFromAWorkerIsOnTheScreenWhenItReturnsWithoutTimePassing) {
  test::RunHeadless([](HeadlessBackend& backend) {
    gBackend = &backend;
    LoopStage::Load();
    StartThread(Highlighter);
    // The loop handles the worker's SetNormalImage call, then returns once Highlighter destroys
    // the window.
    RunMessageLoop();
    return 0;
  });
  EXPECT_TRUE(gClockStood);
  EXPECT_TRUE(gOnScreenWhenReturned);
}

}  // namespace
}  // namespace rh::gui
