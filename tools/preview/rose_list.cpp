#include "tools/preview/rose_list.h"

#include "content/content_folder.h"
#include "state/show_state.h"
#include "tools/common/show_timeline.h"

namespace roseheart::preview {

std::string ListRoses(const std::string& contentFolder, rh::gfx::Size screen) {
  InitShowState();
  LoadShowContentFrom(contentFolder);
  const ShowState& state = TheShowState();
  const tools::ShowTimeline timeline =
      tools::PredictTimeline(CountLines(state.showTexts.subtitleText),
                             state.delaySet.subtitleStepMs, state.delaySet.paintingStepMs, screen);
  FreeShowState();
  std::string text = "# tag centre-x centre-y shown-at-ms\n";
  for (const tools::RoseAppearance& rose : timeline.roses) {
    text += rose.tag + " " + std::to_string(rose.rect.x + rose.rect.width / 2) + " " +
            std::to_string(rose.rect.y + rose.rect.height / 2) + " " + std::to_string(rose.atMs) +
            "\n";
  }
  return text;
}

}  // namespace roseheart::preview
