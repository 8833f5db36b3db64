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

std::optional<MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

// An event at `local` in the window `windowId`, with its screen position.
InputEvent PointerEvent(InputKind kind, Uint32 windowId, int x, int y) {
  InputEvent out;
  out.kind = kind;
  out.window = windowId;
  out.position = {x, y};
  out.screenPosition = out.position;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    out.screenPosition = {left + x, top + y};
  }
  out.modifiers = Modifiers(SDL_GetModState());
  return out;
}

}  // namespace

std::optional<InputEvent> InputFromSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.windowID == 0) return std::nullopt;
      return PointerEvent(InputKind::PointerMove, event.motion.windowID, event.motion.x,
                          event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      std::optional<MouseButton> button = ButtonOf(event.button.button);
      if (!button || event.button.windowID == 0) return std::nullopt;
      InputEvent out = PointerEvent(
          event.type == SDL_MOUSEBUTTONDOWN ? InputKind::ButtonDown : InputKind::ButtonUp,
          event.button.windowID, event.button.x, event.button.y);
      out.button = *button;
      out.clicks = event.button.clicks;
      return out;
    }
    case SDL_KEYDOWN: {
      if (event.key.windowID == 0) return std::nullopt;
      InputEvent out;
      out.kind = InputKind::KeyDown;
      out.window = event.key.windowID;
      out.key = KeyOf(event.key.keysym.sym);
      out.modifiers = Modifiers(static_cast<SDL_Keymod>(event.key.keysym.mod));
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
