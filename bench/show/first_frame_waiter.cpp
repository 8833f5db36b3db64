// first_frame_waiter [-k K] [-t TOLERANCE] [-T SECONDS] REFERENCE.ppm COMMAND [ARGS...]
//
// Starts COMMAND on the X server of DISPLAY and tells how long it takes to show its first full
// frame: map_ms, when the first top-level window is mapped, and paint_ms, when at least K of nine
// 16x16 blocks of the screen (a 3x3 grid) have the mean colour of the same blocks of REFERENCE, a
// binary PPM of the screen's size, within TOLERANCE per channel. The screen is looked at every
// millisecond from the first map on; each look reads the blocks one by one and stops as soon as
// K can no longer match. It prints "pid=P map_ms=M paint_ms=T" (-1 for what did not happen
// within SECONDS) and leaves the program running for the caller to measure and end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 16;
constexpr int kBlocks = 9;

using Mean = std::array<double, 3>;

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The top-left corners of the blocks, centred at 1/6, 1/2 and 5/6 of each side.
std::array<std::pair<int, int>, kBlocks> BlockCorners(int width, int height) {
  std::array<std::pair<int, int>, kBlocks> corners;
  for (int i = 0; i < kBlocks; ++i) {
    corners[i] = {width * (1 + 2 * (i % 3)) / 6 - kBlock / 2,
                  height * (1 + 2 * (i / 3)) / 6 - kBlock / 2};
  }
  return corners;
}

// The mean colour of each block of a binary PPM of `width` x `height`; empty when the file is
// not one.
std::vector<Mean> ReferenceMeans(const char* path, int width, int height) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  file >> magic >> w >> h >> maxValue;
  file.get();
  if (magic != "P6" || w != width || h != height || maxValue != 255) return {};
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  if (!file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) {
    return {};
  }
  std::vector<Mean> means;
  for (const auto& [left, top] : BlockCorners(width, height)) {
    Mean mean{};
    for (int y = top; y < top + kBlock; ++y) {
      for (int x = left; x < left + kBlock; ++x) {
        for (int c = 0; c < 3; ++c) mean[c] += rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c];
      }
    }
    for (double& channel : mean) channel /= kBlock * kBlock;
    means.push_back(mean);
  }
  return means;
}

bool BlockMatches(Display* display, int left, int top, const Mean& wanted, double tolerance) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, kBlock, kBlock,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  Mean mean{};
  for (int y = 0; y < kBlock; ++y) {
    for (int x = 0; x < kBlock; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      mean[0] += static_cast<double>((pixel >> 16) & 0xFF);
      mean[1] += static_cast<double>((pixel >> 8) & 0xFF);
      mean[2] += static_cast<double>(pixel & 0xFF);
    }
  }
  XDestroyImage(image);
  for (int c = 0; c < 3; ++c) {
    if (std::abs(mean[c] / (kBlock * kBlock) - wanted[c]) > tolerance) return false;
  }
  return true;
}

bool FrameShown(Display* display, const std::vector<Mean>& means, int needed, double tolerance) {
  const auto corners = BlockCorners(DisplayWidth(display, DefaultScreen(display)),
                                    DisplayHeight(display, DefaultScreen(display)));
  int matched = 0;
  for (int i = 0; i < kBlocks; ++i) {
    if (BlockMatches(display, corners[i].first, corners[i].second, means[i], tolerance)) {
      ++matched;
    }
    if (matched + (kBlocks - 1 - i) < needed) return false;
  }
  return matched >= needed;
}

}  // namespace

int main(int argc, char** argv) {
  int needed = kBlocks;
  double tolerance = 24, timeout = 20;
  int opt;
  while ((opt = getopt(argc, argv, "+k:t:T:")) != -1) {
    if (opt == 'k') needed = std::atoi(optarg);
    if (opt == 't') tolerance = std::atof(optarg);
    if (opt == 'T') timeout = std::atof(optarg);
    if (opt == '?') return 2;
  }
  if (argc - optind < 2) {
    std::fputs("usage: first_frame_waiter [-k K] [-t TOL] [-T S] REFERENCE.ppm COMMAND...\n",
                stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("first_frame_waiter: no X display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const std::vector<Mean> means = ReferenceMeans(
      argv[optind], DisplayWidth(display, screen), DisplayHeight(display, screen));
  if (means.empty()) {
    std::fprintf(stderr, "first_frame_waiter: %s is no binary PPM of the screen's size\n",
                 argv[optind]);
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[optind + 1], argv + optind + 1);
    std::perror("first_frame_waiter: exec");
    _exit(127);
  }
  double mapped = -1, painted = -1;
  while (painted < 0 && MillisSince(start) < timeout * 1000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0) mapped = MillisSince(start);
    }
    if (mapped >= 0 && FrameShown(display, means, needed, tolerance)) painted = MillisSince(start);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 1);
  }
  std::printf("pid=%d map_ms=%.2f paint_ms=%.2f\n", static_cast<int>(pid), mapped, painted);
  return painted >= 0 ? 0 : 3;
}
