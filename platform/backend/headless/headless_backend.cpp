/*
 * Carries out each Backend call on the window stack under stateMutex_ and leaves a record of it,
 * so tests can read back what the run time asked for. Scripted input and timed captures are clock
 * timers. Deliver turns a scripted input into events through the input router and queues them, and
 * WaitInput hands those events out one at a time. Every record bumps a change counter, which lets
 * CaptureIfChangedAt skip composing a screen that has not changed.
 */
#include "platform/backend/headless/headless_backend.h"

#include "platform/image/png_writer.h"

namespace rh::backend {

NativeId HeadlessBackend::CreateWindow(const WindowSpec& wanted) {
  std::lock_guard lock(stateMutex_);
  const HeadlessWindow* window = windows_.Create(wanted);
  if (window == nullptr) return 0;
  // Record returns the new entry for the caller to complete; a failed creation leaves no record.
  Record(RecordKind::Created, window->Id()).rect = wanted.rect;
  return window->Id();
}

void HeadlessBackend::DestroyWindow(NativeId window) {
  std::lock_guard lock(stateMutex_);
  windows_.Destroy(window);
  // The router forgets the window too, so it keeps no state for a window that is gone.
  router_.Forget(window);
  Record(RecordKind::Destroyed, window);
}

void HeadlessBackend::MoveWindow(NativeId window, gfx::Rect rect) {
  std::lock_guard lock(stateMutex_);
  // An unknown id changes nothing but is still recorded.
  if (HeadlessWindow* found = windows_.Find(window)) found->Place(rect);
  Record(RecordKind::Moved, window).rect = rect;
}

void HeadlessBackend::ShowWindow(NativeId window, bool visible) {
  std::lock_guard lock(stateMutex_);
  windows_.Show(window, visible);
  Record(visible ? RecordKind::Shown : RecordKind::Hidden, window);
}

void HeadlessBackend::SetAlwaysOnTop(NativeId window, bool onTop) {
  std::lock_guard lock(stateMutex_);
  windows_.SetAlwaysOnTop(window, onTop);
  Record(RecordKind::AlwaysOnTopSet, window).flag = onTop;
}

void HeadlessBackend::RaiseWindow(NativeId window) {
  std::lock_guard lock(stateMutex_);
  windows_.Raise(window);
  Record(RecordKind::Raised, window);
}

void HeadlessBackend::SetColorKey(NativeId window, std::optional<gfx::Pixel> key) {
  std::lock_guard lock(stateMutex_);
  if (HeadlessWindow* found = windows_.Find(window)) found->colorKey = key;
  Record(RecordKind::ColorKeySet, window).colorKey = key;
}

void HeadlessBackend::PresentArea(NativeId window, const gfx::Bitmap& pixels, gfx::Point origin,
                                  std::span<const gfx::Rect> damage) {
  std::lock_guard lock(stateMutex_);
  // Recorded before the lookup, so for an unknown window the record keeps empty damage and zero
  // pixels.
  BackendRecord& record = Record(RecordKind::Presented, window);
  if (HeadlessWindow* found = windows_.Find(window)) {
    record.damage = found->Present(pixels, origin, damage);
  }
  for (const gfx::Rect& rect : record.damage) {
    // Widened before multiplying so areas are summed in 64 bits; for example, two 100x50
    // rectangles give 10000.
    record.pixels += static_cast<std::int64_t>(rect.width) * rect.height;
  }
}

std::optional<InputEvent> HeadlessBackend::WaitInput(std::unique_lock<std::mutex>& lock,
                                                     sys::Millis deadline) {
  // Runs with the clock's mutex held through lock, which also guards woken_ and queue_ read by the
  // predicate.
  clock_.WaitUntil(lock, deadline, [this] { return woken_ || !queue_.empty(); });
  // Cleared on every return, so one Wake ends only the wait in progress or the next one.
  woken_ = false;
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

void HeadlessBackend::Wake() {
  // Set under the clock's lock, which Backend requires of callers of Wake, before every waiter
  // rechecks its predicate.
  woken_ = true;
  clock_.NotifyAll();
}

gfx::Point HeadlessBackend::PointerPosition() {
  std::lock_guard lock(stateMutex_);
  return router_.Pointer();
}

void HeadlessBackend::SetTimeLimit(sys::Millis limit) {
  std::lock_guard lock(clock_.Mutex());
  clock_.SetLimit(limit);
}

void HeadlessBackend::Schedule(sys::Millis at, ScriptedInput input) {
  std::lock_guard lock(clock_.Mutex());
  // The input is copied into the timer, which runs later with the clock's lock held.
  clock_.AddTimer(at, [this, input] { Deliver(input); });
}

void HeadlessBackend::Deliver(const ScriptedInput& input) {
  using Kind = ScriptedInput::Kind;
  std::vector<InputEvent> events;
  {
    std::lock_guard lock(stateMutex_);
    const sys::Millis now = clock_.Now();
    const gfx::Point p = input.position;
    switch (input.kind) {
      case Kind::Move:
        router_.Move(p, events);
        break;
      case Kind::Press:
        router_.Press(input.button, p, now, events);
        break;
      case Kind::Release:
        router_.Release(input.button, p, events);
        break;
      // Falls through to Click, giving two press-release pairs at the same virtual time and
      // position.
      case Kind::DoubleClick:
        router_.Press(MouseButton::Left, p, now, events);
        router_.Release(MouseButton::Left, p, events);
        [[fallthrough]];
      case Kind::Click:
        router_.Press(MouseButton::Left, p, now, events);
        router_.Release(MouseButton::Left, p, events);
        break;
      case Kind::RightClick:
        router_.Press(MouseButton::Right, p, now, events);
        router_.Release(MouseButton::Right, p, events);
        break;
      case Kind::Key:
        router_.PressKey(input.key, events);
        break;
    }
  }
  queue_.insert(queue_.end(), events.begin(), events.end());
}

gfx::Bitmap HeadlessBackend::Capture() {
  std::lock_guard lock(stateMutex_);
  return CaptureLocked();
}

gfx::Bitmap HeadlessBackend::CaptureLocked() const {
  // When the bitmap cannot be made, an empty one is composed onto and returned.
  gfx::Bitmap screen =
      gfx::Bitmap::Create(screen_.width, screen_.height, kDesktop).value_or(gfx::Bitmap{});
  windows_.ComposeOnto(screen);
  return screen;
}

void HeadlessBackend::CaptureAt(sys::Millis at,
                                std::function<void(const gfx::Bitmap&, sys::Millis)> take) {
  std::lock_guard lock(clock_.Mutex());
  // take runs with the clock's lock held, and Capture then takes stateMutex_, the order the header
  // sets for the two locks.
  clock_.AddTimer(at, [this, take = std::move(take)] { take(Capture(), clock_.Now()); });
}

void HeadlessBackend::CaptureIfChangedAt(
    sys::Millis at, std::function<void(const gfx::Bitmap*, sys::Millis)> take) {
  std::lock_guard lock(clock_.Mutex());
  clock_.AddTimer(at, [this, take = std::move(take)] {
    bool changed = false;
    {
      // Every call that can change the screen makes a record, kept or not.
      std::lock_guard state(stateMutex_);
      // changesAtLastCapture_ starts empty, so the first such capture always composes.
      if (changesAtLastCapture_ != changes_) {
        changesAtLastCapture_ = changes_;
        changed = true;
        // Reallocated only when the screen size differs; otherwise the same bitmap is refilled and
        // composed over.
        if (changedCapture_.GetSize() != screen_) {
          changedCapture_ =
              gfx::Bitmap::CreateUnset(screen_.width, screen_.height).value_or(gfx::Bitmap{});
        }
        changedCapture_.Fill(kDesktop);
        windows_.ComposeOnto(changedCapture_);
      }
    }
    // Called after stateMutex_ is released; the pointer stays valid until the next capture that
    // composes.
    take(changed ? &changedCapture_ : nullptr, clock_.Now());
  });
}

bool HeadlessBackend::SaveCapturePng(const std::string& path) {
  // The screen is composed under stateMutex_, then written with no lock held.
  return image::WritePng(Capture(), path);
}

void HeadlessBackend::SetRecording(bool keep) {
  std::lock_guard lock(stateMutex_);
  recording_ = keep;
}

std::vector<BackendRecord> HeadlessBackend::Records() {
  std::lock_guard lock(stateMutex_);
  // Returns a copy, so the caller can read it while further calls add records.
  return records_;
}

NativeId HeadlessBackend::WindowAt(gfx::Point screen) {
  std::lock_guard lock(stateMutex_);
  const HeadlessWindow* window = windows_.WindowAt(screen);
  return window == nullptr ? 0 : window->Id();
}

std::optional<gfx::Rect> HeadlessBackend::WindowRect(NativeId window) {
  std::lock_guard lock(stateMutex_);
  const HeadlessWindow* found = windows_.Find(window);
  if (found == nullptr) return std::nullopt;
  return found->ScreenRect();
}

bool HeadlessBackend::IsVisible(NativeId window) {
  std::lock_guard lock(stateMutex_);
  const HeadlessWindow* found = windows_.Find(window);
  return found != nullptr && found->visible;
}

std::vector<NativeId> HeadlessBackend::StackingOrder() {
  std::lock_guard lock(stateMutex_);
  return windows_.Order();
}

std::optional<gfx::Pixel> HeadlessBackend::PresentedPixel(NativeId window, gfx::Point local) {
  std::lock_guard lock(stateMutex_);
  const HeadlessWindow* found = windows_.Find(window);
  if (found == nullptr) return std::nullopt;
  return found->PresentedAt(local);
}

BackendRecord& HeadlessBackend::Record(RecordKind kind, NativeId window) {
  // Unkept, a record is still filled in: the call's work does not depend on who reads it.
  BackendRecord& record = recording_ ? records_.emplace_back() : (unkept_ = {});
  // Counted whether the record is kept or not, since CaptureIfChangedAt depends on the count.
  ++changes_;
  record.time = clock_.Now();
  record.kind = kind;
  record.window = window;
  return record;
}

}  // namespace rh::backend
