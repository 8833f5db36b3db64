#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_backend.h"
#include "tests/support/test_colors.h"
#include "x11_screen.h"
#include "xvfb_display.h"

namespace rh::backend {

// A fresh SDL backend on a private 640x480 X server with no window manager, and a connection of
// the test's own to look at the screen. Skips where Xvfb is not installed.
class SdlBackendTest : public testing::Test {
 protected:
  static constexpr gfx::Size kScreen{640, 480};
  static constexpr gfx::Pixel kKey = test::kMagenta;

  static void SetUpTestSuite();
  static void TearDownTestSuite() { xvfb_.reset(); }
  void SetUp() override;

  // Makes a window titled `title`, presents `frame` whole and shows it.
  NativeId ShowFrame(const std::string& title, gfx::Rect rect, const gfx::Bitmap& frame,
                     WindowSpec wanted = {});
  NativeId ShowFilled(const std::string& title, gfx::Rect rect, gfx::Pixel color,
                      WindowSpec wanted = {});
  // Collects what WaitInput gives for `ms` milliseconds. Exposures of the windows in `frames`
  // are answered with their frame, as the run time answers them.
  std::vector<InputEvent> Pump(int ms, const std::map<NativeId, const gfx::Bitmap*>& frames = {});
  // Runs xdotool with these arguments and waits for it.
  void XDoTool(const std::string& arguments);

  static inline std::unique_ptr<XvfbDisplay> xvfb_;
  static inline bool xvfbInstalled_ = false;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<X11Screen> screen_;
};

gfx::Bitmap Filled(gfx::Size size, gfx::Pixel color);
// The events of one kind, in their order.
std::vector<InputEvent> OfKind(const std::vector<InputEvent>& events, InputKind kind);

}  // namespace rh::backend
