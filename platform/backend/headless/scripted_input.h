#pragma once

#include "platform/backend/backend.h"

namespace rh::backend {

// What a test or a preview makes the user do at a given virtual time. The pointer lands exactly
// where the script says; the display server then routes it like real input.
struct ScriptedInput {
  enum class Kind {
    Move,
    Press,        // `button` goes down
    Release,      // `button` comes up
    Click,        // left press and release
    DoubleClick,  // two left clicks, the second press counting as 2
    RightClick,   // right press and release
    Key,          // `key` pressed
  };

  Kind kind = Kind::Move;
  gfx::Point position;  // screen coordinates; unused by Key
  MouseButton button = MouseButton::Left;
  backend::Key key = backend::Key::Other;

  static ScriptedInput MoveTo(gfx::Point p) { return {Kind::Move, p}; }
  static ScriptedInput PressAt(gfx::Point p, MouseButton b = MouseButton::Left) {
    return {Kind::Press, p, b};
  }
  static ScriptedInput ReleaseAt(gfx::Point p, MouseButton b = MouseButton::Left) {
    return {Kind::Release, p, b};
  }
  static ScriptedInput ClickAt(gfx::Point p) { return {Kind::Click, p}; }
  static ScriptedInput DoubleClickAt(gfx::Point p) { return {Kind::DoubleClick, p}; }
  static ScriptedInput RightClickAt(gfx::Point p) { return {Kind::RightClick, p}; }
  static ScriptedInput KeyPress(backend::Key k) { return {Kind::Key, {}, MouseButton::None, k}; }
};

}  // namespace rh::backend
