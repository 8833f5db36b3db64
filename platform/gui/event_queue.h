#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace rh::gui {

// How far a call posted by another thread has come; shared by the caller and the queue, so
// that a caller that gives up (its thread was ended) leaves nothing dangling.
struct CallState {
  bool done = false;
};

// One closure for the UI thread. `thread` is the run-time thread that posted it (0: none that
// can be ended); the closure is dropped when that thread has been ended.
struct PostedCall {
  std::function<void()> action;
  std::uint32_t thread = 0;
  std::shared_ptr<CallState> state;  // nullptr when nobody waits for it
};

// The closures waiting for the UI thread. Every member is used with the clock's lock held; the
// UI thread swaps the whole queue out under the lock and runs it outside.
class EventQueue {
 public:
  // False once the queue is closed: the program is over and nothing will run the call.
  bool Push(PostedCall call) {
    if (closed_) return false;
    calls_.push_back(std::move(call));
    return true;
  }
  bool Empty() const { return calls_.empty(); }
  std::deque<PostedCall> TakeAll() { return std::exchange(calls_, {}); }
  // Drops every call and refuses new ones; callers still waiting give up.
  void Close() {
    closed_ = true;
    calls_.clear();
  }
  bool Closed() const { return closed_; }

 private:
  std::deque<PostedCall> calls_;
  bool closed_ = false;
};

}  // namespace rh::gui
