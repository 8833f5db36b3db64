#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/text/font_request.h"
#include "platform/text/layout.h"

namespace rh::gui {

enum class ComponentKind { PictureBox, Label, TransparentLabel, PictureButton, Menu, MenuItem };

// What a mouse event hands its handler: the pointer in the component's coordinates and the
// modifier keys (backend::kModCtrl, kModShift, kModAlt).
struct MouseArgs {
  int x = 0;
  int y = 0;
  unsigned modifiers = 0;
};

using Handler = void (*)();
using MouseHandler = void (*)(const MouseArgs&);

// Colour values are Windows colour values (0x00BBGGRR); kNoColor means "none".
constexpr std::int32_t kNoColor = -1;

// One component of a window template, as fixed data. Every field has its default, so that a
// template written with designated initializers names only what it sets.
struct ComponentTemplate {
  std::string name{};  // the name the code uses, UTF-8
  ComponentKind kind = ComponentKind::PictureBox;
  std::string container{};  // the containing component's name; empty: the window itself
  gfx::Rect rect{};         // relative to the container's client area; unused for menus
  bool visible = true;
  std::string tag{};      // GBK
  std::string caption{};  // GBK
  std::int32_t backColor = kNoColor;
  std::int32_t textColor = 0;
  text::FontRequest font{};
  text::Layout layout = text::Layout::SingleLineCentred;

  Handler onClick = nullptr;               // picture button: left button released over it
  Handler onDoubleClick = nullptr;         // picture box
  MouseHandler onRightButtonUp = nullptr;  // picture box
  Handler onSelected = nullptr;            // menu item
};

// A whole window as fixed data: its settings and its components in the template's order. Within
// one container, a component listed EARLIER lies ABOVE the ones listed after it (a label
// listed before a picture button covers it); a component inside another component (its
// container) always lies above that container.
struct WindowTemplate {
  std::string name{};        // UTF-8, for logs
  std::string caption{};     // GBK
  gfx::Rect rect{};          // the template rectangle
  bool startCentred = true;  // created at the template size, centred on the screen
  bool visible = true;       // shown when the load ends
  bool showInTaskbar = false;
  bool alwaysOnTop = false;
  bool escCloses = false;
  std::vector<ComponentTemplate> components{};

  Handler onCreated = nullptr;
  Handler onFirstActivated = nullptr;
  Handler onDestroying = nullptr;
};

}  // namespace rh::gui
