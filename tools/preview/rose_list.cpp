/*
 * Loads a content folder into the global show state just long enough to predict its timeline, and
 * formats that timeline's roses as the text --list-roses prints.
 */
#include "tools/preview/rose_list.h"

#include "content/content_folder.h"
#include "state/show_state.h"

namespace roseheart::preview {

tools::ShowTimeline ShowTimelineOf(const std::string& contentFolder, rh::gfx::Size screen) {
  // The show state is global: it is set up, filled, read and freed in this order, so the timeline
  // is copied out before FreeShowState.
  InitShowState();
  LoadShowContentFrom(contentFolder);
  const ShowState& state = TheShowState();
  tools::ShowTimeline timeline =
      tools::PredictTimeline(CountLines(state.showTexts.subtitleText),
                             state.delaySet.subtitleStepMs, state.delaySet.paintingStepMs, screen);
  FreeShowState();
  return timeline;
}

std::string ListRoses(const std::string& contentFolder, rh::gfx::Size screen) {
  std::string text = "# tag centre-x centre-y shown-at-ms\n";
  for (const tools::RoseAppearance& rose : ShowTimelineOf(contentFolder, screen).roses) {
    const rh::gfx::Point centre = rose.Centre();
    text += rose.tag + " " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " " +
            std::to_string(rose.atMs) + "\n";
  }
  return text;
}

}  // namespace roseheart::preview
