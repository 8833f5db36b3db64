#include "platform/backend/sdl/sdl_input.h"

#include <SDL.h>

namespace rh::backend {

namespace {

unsigned Modifiers(SDL_Keymod mod) {
  unsigned out = 0;
  if ((mod & KMOD_CTRL) != 0) out |= kModCtrl;
  if ((mod & KMOD_SHIFT) != 0) out |= kModShift;
  if ((mod & KMOD_ALT) != 0) out |= kModAlt;
  return out;
}

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return Key::Other;
  }
}

}  // namespace

std::optional<InputEvent> InputFromSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      if (event.key.windowID == 0) return std::nullopt;
      InputEvent out;
      out.kind = InputKind::KeyDown;
      out.window = event.key.windowID;
      out.key = KeyOf(event.key.keysym.sym);
      out.modifiers = Modifiers(static_cast<SDL_Keymod>(event.key.keysym.mod));
      return out;
    }
    case SDL_MOUSEMOTION: {
      // With XInput 2 the X server reports pointer motion to SDL as XInput events, not as the
      // core events that presses and releases still come as; SDL's own motion event carries it.
      // While a button is held SDL names the window under the pointer rather than the one that
      // holds it, so those moves come from the X server's grab instead.
      if (event.motion.state != 0) return std::nullopt;
      SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID);
      if (window == nullptr) return std::nullopt;
      InputEvent out;
      out.kind = InputKind::PointerMove;
      out.window = event.motion.windowID;
      out.position = {event.motion.x, event.motion.y};
      int left = 0;
      int top = 0;
      SDL_GetWindowPosition(window, &left, &top);
      out.screenPosition = {left + event.motion.x, top + event.motion.y};
      out.modifiers = Modifiers(SDL_GetModState());
      return out;
    }
    case SDL_WINDOWEVENT: {
      if (event.window.event != SDL_WINDOWEVENT_CLOSE) return std::nullopt;
      InputEvent out;
      out.kind = InputKind::CloseRequest;
      out.window = event.window.windowID;
      return out;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace rh::backend
