#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/sys/clock.h"

namespace roseheart::preview {

// Takes the screenshots of one preview: the composed screen at exact virtual times, each
// written at once as a PNG file named after its time. A time the run never reaches (the show
// ended before it) gives no file.
class ShotTaker {
 public:
  ShotTaker(std::string folder, std::vector<rh::sys::Millis> times)
      : folder_(std::move(folder)), times_(std::move(times)) {}

  // "shot-0001500.png" for 1500 ms: seven digits at least, so names sort by time.
  static std::string FileName(rh::sys::Millis at);

  // Arranges every shot with the backend; call before the run starts.
  void Arrange(rh::backend::HeadlessBackend& backend);

  // The path of the first shot that could not be written; empty when all were.
  const std::string& FirstFailure() const { return firstFailure_; }

 private:
  void Take(const rh::gfx::Bitmap& screen, rh::sys::Millis at);

  std::string folder_;
  std::vector<rh::sys::Millis> times_;
  std::string firstFailure_;
};

}  // namespace roseheart::preview
