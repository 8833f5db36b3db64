// How a program ends: normally, through EndProgram, through a run-time error on either thread,
// when the clock halts, and without a display.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/music.h"

#include "platform/sys/exit_routines.h"
#include "tests/gui/loop_fixture.h"

namespace rh::gui {
namespace {

using backend::HeadlessBackend;
using backend::ScriptedInput;
using test::LoopStage;
using test::ObservedEvent;
using test::RecordingObserver;

int gExitRoutineRuns = 0;
// Written on the worker thread and read by the exit routine.
std::atomic<bool> gWorkerAlive{false};
// SetUp sets it true, so only an exit routine that saw the worker gone makes it false.
bool gWorkerAliveAtExit = false;

void ExitRoutine() {
  ++gExitRoutineRuns;
  gWorkerAliveAtExit = gWorkerAlive;
}

// Runs until it is ended, telling whether it still runs.
void Idler() {
  // Only Alive's destructor clears the flag, so a false value shows Idler's frame was unwound.
  struct Alive {
    Alive() { gWorkerAlive = true; }
    ~Alive() { gWorkerAlive = false; }
  } alive;
  for (;;) Wait(5);
}

void FailOnWorker() {
  Wait(10);
  // Raises run-time error 1 from the worker thread at 10 ms.
  ShowRuntimeErrorAndExit(1, "worker");
}

// The counts of the pieces handed to the player, in order.
std::vector<int> gPlayedCounts;

class CountingPlayer : public audio::MusicPlayer {
 public:
  // Records only each piece's count; nothing is played.
  void Play(const std::string& /*path*/, int count) override { gPlayedCounts.push_back(count); }
  void Stop() override {}
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gExitRoutineRuns = 0;
    gWorkerAliveAtExit = true;
  }
  void TearDown() override { LoopStage::onRoseClick = nullptr; }

  // Loads the stage, registers the exit routine and runs the message loop.
  int RunLoop(const std::function<void(HeadlessBackend&)>& script) {
    return test::RunHeadless(
        [&](HeadlessBackend& backend) {
          // Registered twice while the tests expect one run, so a duplicate registration runs
          // once.
          RegisterExitRoutine(ExitRoutine);
          RegisterExitRoutine(ExitRoutine);
          LoopStage::Load();
          script(backend);
          RunMessageLoop();
          return 0;
        },
        &observer_);
  }

  RecordingObserver observer_;
};

TEST_F(ProgramTest, EndProgramJoinsWorkersRunsTheExitRoutinesOnceAndDeliversNothingMore) {
  // The first click, at 10 ms, ends the program with code 3.
  LoopStage::onRoseClick = [] { EndProgram(3); };
  const int code = RunLoop([](HeadlessBackend& backend) {
    StartThread(Idler);
    backend.Schedule(10, ScriptedInput::ClickAt(test::kRosePoint));
    backend.Schedule(11, ScriptedInput::ClickAt(test::kRosePoint));
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(gExitRoutineRuns, 1);
  // False only if the idler was ended and unwound before the exit routines ran.
  EXPECT_FALSE(gWorkerAliveAtExit);
  EXPECT_EQ(LoopStage::log, std::vector<std::string>{"click"});  // no destroying, no 2nd click
  EXPECT_EQ(observer_.Of(ObservedEvent::Kind::WindowDestroyed).size(), 1u);
  const auto exited = observer_.Of(ObservedEvent::Kind::ProgramExited);
  ASSERT_EQ(exited.size(), 1u);
  EXPECT_TRUE(exited[0].exitRoutinesRan);
  EXPECT_EQ(exited[0].at, 10);
}

TEST_F(ProgramTest, ARunTimeErrorOnAWorkerShowsOneBoxAndEndsWith255WithoutExitRoutines) {
  const int code = RunLoop([](HeadlessBackend& backend) {
    StartThread(FailOnWorker);
    // Enter at 50 ms closes the error box the worker's failure opened at 10 ms.
    backend.Schedule(50, ScriptedInput::KeyPress(backend::Key::Enter));
  });
  EXPECT_EQ(code, 255);
  EXPECT_EQ(gExitRoutineRuns, 0);
  const auto errors = observer_.Of(ObservedEvent::Kind::RuntimeError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].number, 1);
  EXPECT_EQ(errors[0].at, 10);
  const auto boxes = observer_.Of(ObservedEvent::Kind::MessageBoxShown);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].flags & kMbIconError, 0u);
  EXPECT_NE(boxes[0].text.find("worker"), std::string::npos);
  EXPECT_EQ(observer_.Of(ObservedEvent::Kind::MessageBoxClosed).at(0).at, 50);
}

TEST_F(ProgramTest, ErrorsOnBothThreadsStillShowExactlyOneBox) {
  LoopStage::onRoseClick = [] { ShowRuntimeErrorAndExit(4, "ui"); };
  const int code = RunLoop([](HeadlessBackend& backend) {
    StartThread(FailOnWorker);
    // The worker fails at 10 ms and this click at 20 ms raises a second error on the UI thread;
    // only one error is recorded and one box shown.
    backend.Schedule(20, ScriptedInput::ClickAt(test::kRosePoint));
    backend.Schedule(50, ScriptedInput::KeyPress(backend::Key::Enter));
  });
  EXPECT_EQ(code, 255);
  EXPECT_EQ(observer_.Of(ObservedEvent::Kind::RuntimeError).size(), 1u);
  EXPECT_EQ(observer_.Of(ObservedEvent::Kind::MessageBoxShown).size(), 1u);
}

TEST_F(ProgramTest, AHaltedClockEndsTheRunAndAnotherProgramCanFollow) {
  // With nothing scheduled, the loop runs until the headless time limit halts the clock; the exit
  // routines still run once.
  EXPECT_EQ(RunLoop([](HeadlessBackend&) {}), kRunHalted);
  EXPECT_EQ(gExitRoutineRuns, 1);
  // The state RunHeadless resets lets a second program follow the halted one and return its body's
  // 9.
  EXPECT_EQ(test::RunHeadless([](HeadlessBackend&) {
              LoopStage::Load();
              return 9;
            }),
            9);
}

TEST_F(ProgramTest, MusicAskedForDuringStartUpStartsWhenTheEventLoopFirstTurns) {
  // Only the last piece asked for before then is played: each Play stops the one before.
  gPlayedCounts.clear();
  // Static because the routine handed to RunProgram is a captureless lambda and cannot capture a
  // local.
  static std::vector<int> heldBack;
  RunProgram(
      [] {
        return Platform{std::make_unique<backend::HeadlessBackend>(gfx::Size{800, 600}),
                        std::make_unique<CountingPlayer>()};
      },
      [] {
        Initialise();
        // Asked for before the event loop first turns, first.mp3 is replaced by second.mp3, so
        // heldBack stays empty and count -1 never reaches the player.
        PlayMusic("first.mp3", -1);
        PlayMusic("second.mp3", 2);
        heldBack = gPlayedCounts;
        ProcessPendingEvents();
        // Once the loop has turned, PlayMusic reaches the player at once, adding count 3.
        PlayMusic("third.mp3", 3);
        return 0;
      });
  EXPECT_TRUE(heldBack.empty());
  EXPECT_EQ(gPlayedCounts, (std::vector<int>{2, 3}));
}

TEST_F(ProgramTest, NoDisplayEndsWithStatusOne) {
  // An empty Platform has no backend, and the run ends with status 1.
  EXPECT_EQ(RunProgram([] { return Platform{}; },
                       [] {
                         Initialise();
                         return 0;
                       }),
            1);
}

}  // namespace
}  // namespace rh::gui
