#pragma once

#include <condition_variable>

#include "platform/sys/clock.h"

namespace rh::sys {

// The wall clock of a real run: steady time in milliseconds, waits that really sleep.
class RealClock final : public Clock {
 public:
  Millis Now() override;
  bool WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                 const std::function<bool()>& ready) override;
  void NotifyAll() override { wakeUp_.notify_all(); }
  // Real time passes whatever the threads do, so nobody needs to be counted.
  void AddParticipant() override {}
  void RemoveParticipant() override {}

 private:
  std::condition_variable wakeUp_;
};

}  // namespace rh::sys
