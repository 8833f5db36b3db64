#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "tests/gui/headless_program.h"
#include "tests/support/test_colors.h"

namespace rh::test {

// A 400 x 300 window at the screen's corner: a grey picture box with a popup menu on its right
// button, a red rose button on it at (100, 100), and a menu of three items of which the second
// is hidden. What the handlers do is logged; the rose's click runs `gOnRoseClick`.
struct LoopStage {
  static const gui::WindowTemplate& Template();
  static gui::WindowRef Load();
  static gui::ComponentRef Rose();
  static gui::ComponentRef Menu();

  static std::vector<std::string> log;  // UI thread only
  static void (*onRoseClick)();
};

constexpr gfx::Point kRosePoint{150, 150};

}  // namespace rh::test
