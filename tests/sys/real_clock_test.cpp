/*
 * Checks RealClock::WaitUntil, which is called with the clock's own mutex locked and returns
 * whether the condition came true. A condition that never holds gives false once the deadline
 * passes, and not before. A ready condition gives true at once, even with kForever or a deadline
 * already past.
 */
#include "platform/sys/real_clock.h"

#include <gtest/gtest.h>

namespace rh::sys {
namespace {

TEST(RealClockTest, AWaitEndsAtItsDeadlineAndNotBefore) {
  RealClock clock;
  std::unique_lock lock(clock.Mutex());
  const Millis deadline = clock.Now() + 20;
  EXPECT_FALSE(clock.WaitUntil(lock, deadline, [] { return false; }));
  EXPECT_GE(clock.Now(), deadline);
}

TEST(RealClockTest, AReadyConditionEndsTheWaitEvenWithoutDeadline) {
  RealClock clock;
  std::unique_lock lock(clock.Mutex());
  EXPECT_TRUE(clock.WaitUntil(lock, kForever, [] { return true; }));
  EXPECT_TRUE(clock.WaitUntil(lock, clock.Now() - 1, [] { return true; }));
  EXPECT_FALSE(clock.Halted());
}

}  // namespace
}  // namespace rh::sys
