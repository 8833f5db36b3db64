#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/alpha_mask.h"
#include "platform/gui/component.h"
#include "platform/sys/shared_text.h"

namespace rh::gui {

// A caption in its text colour over the label's background colour, laid out as the template
// says (on one line, or wrapped to the label's width).
class Label : public Component {
 public:
  Label(Window& window, std::uint32_t id, const ComponentTemplate& from);

  void SetCaption(sys::SharedText gbk);
  void SetTextColor(std::int32_t colorRef);
  void Paint(gfx::Painter& painter) override;

 protected:
  void OnResized() override { mask_.reset(); }
  void PaintText(gfx::Painter& painter);

 private:
  sys::SharedText caption_;
  std::int32_t textColor_;
  // The rendered caption at the label's size, until the caption or the size changes.
  std::shared_ptr<const gfx::AlphaMask> mask_;
};

}  // namespace rh::gui
