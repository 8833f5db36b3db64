#pragma once

#include <string>

#include "content/show_literals.h"

namespace roseheart {

// The content folder, as given to ContentPath.
inline constexpr char kContentFolder[] = "\\Default";

// The files of the content folder.
inline constexpr char kBackgroundFile[] = "1111.jpg";
inline constexpr char kRoseNormalFile[] = "MGH_Default.bmp";
inline constexpr char kRoseFocusFile[] = "MGH_Focus.bmp";
inline constexpr char kSubtitleFile[] = "Subtitle.txt";
inline constexpr char kConfigFile[] = "Config.ini";
inline constexpr char kMessagesFile[] = "MsgBox.txt";
inline constexpr char kMusicFile[] = "Music_BG.mp3";

// `file` in `folder`, joined with a backslash as every content path is.
inline std::string ContentFilePath(const std::string& folder, const char* file) {
  return folder + "\\" + file;
}

// One item of the settings file.
struct ShowSetting {
  const char* section;
  const char* key;
  const char* defaultValue;
};

inline constexpr ShowSetting kNameSetting{"Love", "Name", kDefaultName};
inline constexpr ShowSetting kColorSetting{"Color", "Color", "255"};
inline constexpr ShowSetting kSubtitleDelaySetting{"Delay", "Subtitle", "10"};
inline constexpr ShowSetting kFlickerDelaySetting{"Delay", "Flicker", "200"};
inline constexpr ShowSetting kPaintingDelaySetting{"Delay", "Painting", "300"};

}  // namespace roseheart
