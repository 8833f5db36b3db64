#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

namespace rh::backend {

// A private X server (Xvfb) on a free display number, ended with this object.
class XvfbDisplay {
 public:
  // Nothing when Xvfb is not installed or does not start.
  static std::unique_ptr<XvfbDisplay> Start(int width, int height);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  pid_t pid_;
  std::string name_;
};

}  // namespace rh::backend
