#include "platform/text/shared_renderer.h"

#include "platform/text/text_renderer.h"

namespace rh::text {
namespace {

TextRenderer& SharedRenderer() {
  // Never destroyed: an exit routine may still paint a label after static objects are gone.
  static TextRenderer* const renderer = new TextRenderer();
  return *renderer;
}

}  // namespace

std::shared_ptr<const gfx::AlphaMask> RenderText(std::string_view gbk, const FontRequest& font,
                                                 Layout layout, gfx::Size box) {
  return SharedRenderer().Render(gbk, font, layout, box);
}

LineMeasure MeasureText(std::string_view gbk, const FontRequest& font) {
  return SharedRenderer().Measure(gbk, font);
}

}  // namespace rh::text
