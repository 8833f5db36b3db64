/*
 * Rewrites one terminal line in place with a carriage return, at most once every 200 ms, except
 * that a call with done equal to total always shows. Speed and time left come from the wall time
 * since the object was made.
 */
#include "tools/export/progress_line.h"

namespace roseheart::exporter {

void ProgressLine::Update(long long done, long long total) {
  using namespace std::chrono;
  const steady_clock::time_point now = steady_clock::now();
  if (any_ && now - shown_ < milliseconds(200) && done != total) return;
  shown_ = now;
  any_ = true;
  const double seconds = duration<double>(now - start_).count();
  // Speed is seconds of video made per second of wall time: 600 frames at 30 fps made in 10 s
  // gives 2.0x.
  const double speed = seconds > 0 ? static_cast<double>(done) / fps_ / seconds : 0.0;
  if (total > 0) {
    const double left = speed > 0 ? static_cast<double>(total - done) / fps_ / speed : 0.0;
    std::fprintf(terminal_, "\rframe %lld/%lld  %.1fx real time  %d:%02d left ", done, total, speed,
                 static_cast<int>(left) / 60, static_cast<int>(left) % 60);
  } else {
    // Without --until the end is known only once the highlight has made its lap.
    std::fprintf(terminal_, "\rframe %lld  %.1fx real time ", done, speed);
  }
  std::fflush(terminal_);
}

void ProgressLine::Close() {
  if (any_) std::fputc('\n', terminal_);
}

}  // namespace roseheart::exporter
