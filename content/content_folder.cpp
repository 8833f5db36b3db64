#include "content/content_folder.h"

#include "content/content_files.h"
#include "content/heart_layout.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"
#include "platform/sys/settings.h"
#include "platform/sys/split_text.h"
#include "platform/sys/text_to_integer.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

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
  // Shared, not copied: the subtitle label shows this very text.
  texts.subtitleText = rh::sys::SharedText::FromBytes(ReadFile(ContentFilePath(folder, kSubtitleFile)));
  texts.nameText = ReadSetting(folder, kNameSetting);
  texts.textColor = TextToInteger(ReadSetting(folder, kColorSetting));

  // Only the lines of the roses are ever shown: the file is split no further than the end of
  // the last rose's line, whatever follows.
  const rh::sys::Bytes messages = ReadFile(ContentFilePath(folder, kMessagesFile));
  state.messageLines = rh::sys::SplitText(
      std::string_view(reinterpret_cast<const char*>(messages.data()), messages.size()), "\r\n",
      kHeartX.size());

  DelaySet& delays = state.delaySet;
  delays.subtitleStepMs = TextToInteger(ReadSetting(folder, kSubtitleDelaySetting));
  delays.flickerStepMs = TextToInteger(ReadSetting(folder, kFlickerDelaySetting));
  delays.paintingStepMs = TextToInteger(ReadSetting(folder, kPaintingDelaySetting));
}

std::int32_t CountLines(const rh::sys::SharedText& text) {
  rh::sys::LineCounter lines;
  text.ForEachPiece([&](std::string_view piece) {
    lines.Add(piece);
    return true;
  });
  return static_cast<std::int32_t>(lines.Count());
}

}  // namespace roseheart
