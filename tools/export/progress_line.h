#pragma once

#include <chrono>
#include <cstdio>

namespace roseheart::exporter {

// One line on a terminal that shows how far an export is, rewritten in place: frames done and
// to do, how many times faster than real time the video is made, and the time left.
class ProgressLine {
 public:
  ProgressLine(std::FILE* terminal, int fps) : terminal_(terminal), fps_(fps) {}

  // At most a few times a second; the last call before Close always shows.
  void Update(long long done, long long total);
  // Ends the line, so that what is printed next starts on a line of its own.
  void Close();

 private:
  std::FILE* terminal_;
  int fps_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown_;
  bool any_ = false;
};

}  // namespace roseheart::exporter
