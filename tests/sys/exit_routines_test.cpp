/*
 * Tests the process-wide list of exit routines. Routines run once each, in the order of their
 * first registration, and a repeated registration adds nothing. A second run, or a run started
 * from inside a routine, does nothing, and discarded routines never run. Each routine appends a
 * letter to a shared string so the order can be compared.
 */
#include "platform/sys/exit_routines.h"

#include <gtest/gtest.h>

#include <string>

namespace rh::sys {
namespace {

std::string calls;
void First() {
  calls += "1";
}
void Second() {
  calls += "2";
}
// Calls RunExitRoutines while a run is already under way; the test expects this inner call to run
// nothing.
void Reentrant() {
  calls += "r";
  RunExitRoutines();
}

class ExitRoutinesTest : public ::testing::Test {
 protected:
  // The list is global, so each test first discards whatever an earlier test registered and clears
  // the record.
  void SetUp() override {
    DiscardExitRoutines();
    calls.clear();
  }
};

TEST_F(ExitRoutinesTest, RunsEachRoutineOnceInRegistrationOrder) {
  RegisterExitRoutine(Second);
  RegisterExitRoutine(First);
  RegisterExitRoutine(Second);
  RunExitRoutines();
  EXPECT_EQ(calls, "21");
  RunExitRoutines();
  EXPECT_EQ(calls, "21");
}

TEST_F(ExitRoutinesTest, ARoutineThatRunsThemAgainRunsNothing) {
  RegisterExitRoutine(Reentrant);
  RegisterExitRoutine(First);
  RunExitRoutines();
  EXPECT_EQ(calls, "r1");
}

TEST_F(ExitRoutinesTest, DiscardedRoutinesNeverRun) {
  RegisterExitRoutine(First);
  DiscardExitRoutines();
  RunExitRoutines();
  EXPECT_EQ(calls, "");
}

}  // namespace
}  // namespace rh::sys
