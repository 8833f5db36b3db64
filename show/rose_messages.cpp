#include "show/rose_messages.h"

#include "content/show_literals.h"
#include "platform/gui/runtime.h"
#include "platform/sys/split_text.h"
#include "platform/sys/text_to_integer.h"
#include "state/list_access.h"
#include "state/runtime_error.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

namespace gui = rh::gui;

// One OK button, no icon, above every other window.
constexpr unsigned kMessageBoxFlags = 262144;

}  // namespace

void OnRoseClick() {
  ShowState& state = TheShowState();
  const gui::ComponentRef rose = gui::EventComponent();
  if (gui::KindOf(rose) != gui::ComponentKind::PictureButton) {
    ReportRuntimeError(kErrorTypeMismatch.code, kErrorTypeMismatch.message);
  }
  state.currentRose = rose;
  const std::int32_t k = rh::sys::TextToInteger(gui::Tag(state.currentRose));

  const auto lineCount = static_cast<std::int64_t>(state.messageLines.size());
  if (k > lineCount) {
    gui::MessageBox(kClosingWish, kMessageBoxFlags, kClosingWishTitle);
    return;
  }
  const std::string& line = At(state.messageLines, k);
  // A line without a title (empty, no "|", or nothing after its only "|") shows what it has
  // with an empty title: a blank line in a text file must not end the show in front of its
  // audience.
  const std::vector<std::string> fields = rh::sys::SplitText(line, "|");
  const std::string noText;
  gui::MessageBox(fields.empty() ? noText : fields[0], kMessageBoxFlags,
                  fields.size() < 2 ? noText : fields[1]);
}

}  // namespace roseheart
