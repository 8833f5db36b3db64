#include "content/content_folder.h"

#include "content/content_files.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"
#include "platform/sys/settings.h"
#include "platform/sys/split_text.h"
#include "platform/sys/text_to_integer.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

using rh::sys::BytesToText;
using rh::sys::ReadFile;
using rh::sys::TextToInteger;

// The settings file is looked up anew for every item; nothing is cached.
std::string ReadSetting(const std::string& folder, const ShowSetting& setting) {
  return rh::sys::ReadSettingsItem(ContentFilePath(folder, kConfigFile), setting.section,
                                   setting.key, setting.defaultValue);
}

}  // namespace

std::string ContentPath(const std::string& relativePath) {
  return rh::sys::RunDirectory() + relativePath;
}

void LoadShowContent() {
  LoadShowContentFrom(ContentPath(kContentFolder));
}

void LoadShowContentFrom(const std::string& folder) {
  ShowState& state = TheShowState();
  // Each assignment makes the new value first and releases the one it replaces after.
  PictureSet& pictures = state.pictureSet;
  pictures.background = ReadFile(ContentFilePath(folder, kBackgroundFile));
  pictures.roseNormal = ReadFile(ContentFilePath(folder, kRoseNormalFile));
  pictures.roseFocus = ReadFile(ContentFilePath(folder, kRoseFocusFile));

  ShowTexts& texts = state.showTexts;
  texts.subtitleText = BytesToText(ReadFile(ContentFilePath(folder, kSubtitleFile)));
  texts.nameText = ReadSetting(folder, kNameSetting);
  texts.textColor = TextToInteger(ReadSetting(folder, kColorSetting));

  state.messageLines =
      rh::sys::SplitText(BytesToText(ReadFile(ContentFilePath(folder, kMessagesFile))), "\r\n");

  DelaySet& delays = state.delaySet;
  delays.subtitleStepMs = TextToInteger(ReadSetting(folder, kSubtitleDelaySetting));
  delays.flickerStepMs = TextToInteger(ReadSetting(folder, kFlickerDelaySetting));
  delays.paintingStepMs = TextToInteger(ReadSetting(folder, kPaintingDelaySetting));
}

std::int32_t CountLines(const std::string& text) {
  return static_cast<std::int32_t>(rh::sys::SplitText(text, "\r\n").size());
}

}  // namespace roseheart
