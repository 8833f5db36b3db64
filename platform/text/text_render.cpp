#include "platform/text/text_render.h"

#include "platform/text/text_renderer.h"

namespace rh::text {

std::shared_ptr<const gfx::AlphaMask> RenderText(std::string_view gbk, const FontSpec& font,
                                                 Layout layout, gfx::Size box) {
  // Never destroyed: an exit routine may still paint a label after static objects are gone.
  static TextRenderer* const renderer = new TextRenderer();
  return renderer->Render(gbk, font, layout, box);
}

}  // namespace rh::text
