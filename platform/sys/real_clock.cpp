#include "platform/sys/real_clock.h"

#include <chrono>

namespace rh::sys {

namespace {
using SteadyMillis = std::chrono::time_point<std::chrono::steady_clock, std::chrono::milliseconds>;
// Deadlines further away than this are waited for as no deadline: the steady clock counts in
// nanoseconds, and a deadline centuries ahead would overflow it into the past.
constexpr Millis kFarFuture = Millis{1000} * 60 * 60 * 24 * 365 * 100;
}  // namespace

Millis RealClock::Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool RealClock::WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                          const std::function<bool()>& ready) {
  if (deadline - Now() > kFarFuture) {
    wakeUp_.wait(lock, ready);
    return true;
  }
  const SteadyMillis until{std::chrono::milliseconds(deadline)};
  while (!ready()) {
    if (Now() >= deadline) return false;
    wakeUp_.wait_until(lock, until);
  }
  return true;
}

}  // namespace rh::sys
