/*
 * Keeps exit routines in a global list guarded by a mutex. RunExitRoutines swaps the list out
 * under the lock and runs its copy unlocked, so a routine may register another without
 * deadlocking.
 */
#include "platform/sys/exit_routines.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace rh::sys {
namespace {

std::mutex routinesMutex;
std::vector<ExitRoutine> routines;

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
  std::lock_guard lock(routinesMutex);
  // Null routines are dropped.
  if (routine != nullptr &&
      std::find(routines.begin(), routines.end(), routine) == routines.end()) {
    routines.push_back(routine);
  }
}

void RunExitRoutines() {
  std::vector<ExitRoutine> toRun;
  {
    std::lock_guard lock(routinesMutex);
    toRun.swap(routines);
  }
  for (ExitRoutine routine : toRun) routine();
}

void DiscardExitRoutines() {
  std::lock_guard lock(routinesMutex);
  routines.clear();
}

}  // namespace rh::sys
