#include "platform/sys/virtual_clock.h"

#include <algorithm>

namespace rh::sys {

namespace {

// Keeps `item` on `list` for its own lifetime, so that a waiter leaves the clock's list on every
// way out of WaitUntil, exceptions included.
template <typename T>
class Listing {
 public:
  Listing(std::vector<T*>& list, T* item) : list_(list), item_(item) { list_.push_back(item_); }
  ~Listing() { list_.erase(std::find(list_.begin(), list_.end(), item_)); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

 private:
  std::vector<T*>& list_;
  T* item_;
};

}  // namespace

bool VirtualClock::WaitUntil(std::unique_lock<std::mutex>& lock, Millis deadline,
                             const std::function<bool()>& ready) {
  Waiter self{deadline};
  Listing listing(waiters_, &self);
  for (;;) {
    self.mayRun = false;
    if (ready()) return true;
    if (Now() >= deadline) return false;
    if (halted_) {
      if (IsUiThread()) throw ClockHalted{};
      return false;
    }
    AdvanceWhileStuck();
    wakeUp_.wait(lock, [&] { return self.mayRun || Now() >= deadline || halted_; });
  }
}

void VirtualClock::NotifyAll() {
  for (Waiter* waiter : waiters_) waiter->mayRun = true;
  wakeUp_.notify_all();
}

void VirtualClock::AddParticipant() {
  std::lock_guard lock(Mutex());
  if (uiThread_ == std::thread::id{}) uiThread_ = std::this_thread::get_id();
  ++participants_;
}

void VirtualClock::RemoveParticipant() {
  std::lock_guard lock(Mutex());
  --participants_;
  AdvanceWhileStuck();
}

void VirtualClock::AddTimer(Millis at, std::function<void()> fn) {
  timers_.emplace(at, std::move(fn));
}

void VirtualClock::AdvanceWhileStuck() {
  const Millis before = Now();
  while (!halted_ && Stuck()) {
    const Millis next = NextEvent();
    if (next == kForever) {
      Halt(Now());
    } else if (next > limit_) {
      Halt(limit_);
    } else {
      // A timer added for a time already past runs now; time never goes back.
      now_ = std::max(Now(), next);
      if (RunDueTimers()) {
        NotifyAll();
        return;
      }
    }
  }
  if (Now() != before || halted_) wakeUp_.notify_all();
}

// Nobody can go on: every participant waits (a lone waiter that did not register counts as
// one), and no waiter has been notified or reached its deadline.
bool VirtualClock::Stuck() const {
  if (waiters_.empty() || static_cast<int>(waiters_.size()) < participants_) return false;
  const Millis now = now_.load();
  return std::none_of(waiters_.begin(), waiters_.end(),
                      [now](const Waiter* w) { return w->mayRun || w->deadline <= now; });
}

bool VirtualClock::RunDueTimers() {
  bool ran = false;
  for (auto due = timers_.begin(); due != timers_.end() && due->first <= Now();
       due = timers_.begin()) {
    auto fn = std::move(due->second);
    timers_.erase(due);
    fn();
    ran = true;
  }
  return ran;
}

Millis VirtualClock::NextEvent() const {
  Millis next = timers_.empty() ? kForever : timers_.begin()->first;
  for (const Waiter* waiter : waiters_) next = std::min(next, waiter->deadline);
  return next;
}

void VirtualClock::Halt(Millis at) {
  now_ = std::max(Now(), at);
  halted_ = true;
}

}  // namespace rh::sys
