/*
 * Checks a show content folder by loading it with the same global show state the show uses, then
 * comparing what was loaded with what is on disk. CheckContentFolder resolves the folder,
 * initialises and loads the state, then runs the file, settings, text, picture, music and timeline
 * checks in turn. Each check appends to one Report and to its shared warnings list. The config
 * file is read again only to tell defaults and colour texts without a number apart. Every check
 * that reads TheShowState must run after LoadShowContentFrom and before FreeShowState.
 */
#include "tools/check/content_check.h"

#include <dirent.h>
#include <sys/stat.h>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "content/show_colors.h"
#include "platform/audio/mp3/music_probe.h"
#include "platform/sys/file_read.h"
#include "platform/sys/settings.h"
#include "platform/sys/split_text.h"
#include "platform/text/gbk.h"
#include "state/show_state.h"
#include "tools/check/picture_check.h"
#include "tools/check/text_check.h"

namespace roseheart::check {
namespace {

// The path goes through ResolvePath before stat. A failing stat, or anything that is not a regular
// file such as a folder, gives false.
bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(rh::sys::ResolvePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The handle is closed at once: only whether the folder can be opened matters.
bool CanList(const std::string& folder) {
  DIR* dir = opendir(rh::sys::ResolvePath(folder).c_str());
  if (dir == nullptr) return false;
  closedir(dir);
  return true;
}

// The settings reader does not say whether it fell back to the default, but two lookups with
// two different defaults do: only a missing item gives back each of them.
bool UsesDefault(const std::string& folder, const ShowSetting& setting) {
  // If the item is absent, the first lookup returns "\x01" and the second "\x02", so the result is
  // true. If the item holds "\x01", the second lookup also returns "\x01", not "\x02", so the
  // result is false.
  const std::string file = ContentFilePath(folder, kConfigFile);
  return rh::sys::ReadSettingsItem(file, setting.section, setting.key, "\x01") == "\x01" &&
         rh::sys::ReadSettingsItem(file, setting.section, setting.key, "\x02") == "\x02";
}

// The fields shared by text and number settings. For example, section "Love" and key "Name" give
// the label "Love/Name".
SettingEntry Setting(const std::string& folder, const char* id, const ShowSetting& setting) {
  SettingEntry entry;
  entry.id = id;
  entry.label = std::string(setting.section) + "/" + setting.key;
  entry.usedDefault = UsesDefault(folder, setting);
  return entry;
}

SettingEntry TextSetting(const std::string& folder, const char* id, const ShowSetting& setting,
                         const std::string& text) {
  SettingEntry entry = Setting(folder, id, setting);
  entry.isText = true;
  entry.text = text;
  return entry;
}

SettingEntry NumberSetting(const std::string& folder, const char* id, const ShowSetting& setting,
                           std::int32_t number) {
  SettingEntry entry = Setting(folder, id, setting);
  entry.number = number;
  return entry;
}

void CheckSettings(Report& report) {
  const ShowState& state = TheShowState();
  const std::string& folder = report.folder;
  report.settings = {
      TextSetting(folder, "name", kNameSetting, state.showTexts.nameText),
      NumberSetting(folder, "color", kColorSetting, state.showTexts.textColor),
      NumberSetting(folder, "subtitle_ms", kSubtitleDelaySetting, state.delaySet.subtitleStepMs),
      NumberSetting(folder, "flicker_ms", kFlickerDelaySetting, state.delaySet.flickerStepMs),
      NumberSetting(folder, "painting_ms", kPaintingDelaySetting, state.delaySet.paintingStepMs),
  };
  if (LooksLikeUtf8(state.showTexts.nameText)) {
    report.warnings.push_back(
        {kConfigFile, 0, "utf8-text", "the name looks like UTF-8, but the show reads GBK"});
  }
  // The raw text is read with the show's own default, so StartsWithNumber sees exactly what the
  // show parsed. For example, "Color=#FF0000" starts with no digit and draws a warning.
  const std::string colorText =
      rh::sys::ReadSettingsItem(ContentFilePath(folder, kConfigFile), kColorSetting.section,
                                kColorSetting.key, kColorSetting.defaultValue);
  if (!StartsWithNumber(colorText)) {
    report.warnings.push_back(
        {kConfigFile, 0, "color-no-number",
         "Color=" + rh::text::GbkToUtf8(colorText) +
             " gives 0, black: the show reads a decimal number and finds no digit where it "
             "should start"});
  }
  // Only the low 24 bits are compared, so 0x01FF00FF also counts as the colour key.
  if ((state.showTexts.textColor & 0xFFFFFF) == kMagenta) {
    report.warnings.push_back({kConfigFile, 0, "color-is-key",
                               "the colour is the colour key 0xFF00FF: the text is invisible"});
  }
  for (const SettingEntry& setting : report.settings) {
    // The name is skipped by isText and the colour by its id, so only the three delays are tested.
    // For example, a delay of 0 or -5 draws a warning.
    if (!setting.isText && setting.id != "color" && setting.number <= 0) {
      report.warnings.push_back({kConfigFile, 0, "delay-not-positive",
                                 setting.label + " is " + std::to_string(setting.number) +
                                     ": the show does not wait at all"});
    }
  }
}

// A missing file returns with found false and adds no warning here, since the file loop in
// CheckContentFolder has already warned. If the probe fails, only the error is set, and seconds
// stays -1.
void CheckMusic(Report& report) {
  const std::string path = rh::sys::ResolvePath(ContentFilePath(report.folder, kMusicFile));
  report.music.found = IsRegularFile(path);
  if (!report.music.found) return;
  rh::sys::Result<rh::audio::MusicFacts> facts = rh::audio::ProbeMusic(path);
  if (!facts) {
    report.music.error = facts.Failure().message;
    report.warnings.push_back({kMusicFile, 0, "music-does-not-play",
                               "the show's player cannot play it: " + *report.music.error});
    return;
  }
  report.music.format = facts.Value().format;
  report.music.seconds = facts.Value().seconds;
}

void CheckPictures(Report& report) {
  const PictureSet& pictures = TheShowState().pictureSet;
  // The bytes come from the loaded state, but found comes from the disk. This lets CheckPicture
  // tell an existing file that loaded as empty from a missing one.
  auto check = [&](const char* role, const char* file, const rh::sys::Bytes& bytes, bool rose) {
    report.pictures.push_back(CheckPicture(role, file,
                                           IsRegularFile(ContentFilePath(report.folder, file)),
                                           bytes, rose, report.warnings));
  };
  // Only the two rose pictures get the size and colour-key checks.
  check("background", kBackgroundFile, pictures.background, false);
  check("rose_normal", kRoseNormalFile, pictures.roseNormal, true);
  check("rose_focus", kRoseFocusFile, pictures.roseFocus, true);
}

}  // namespace

rh::sys::Result<Report> CheckContentFolder(const std::string& folder, const CheckOptions& options) {
  // The folder is tested before any show state is touched, so a failure returns without
  // InitShowState or FreeShowState being called.
  if (!CanList(folder)) return rh::sys::Error{"cannot read the folder " + folder};

  Report report;
  // The resolved form is kept and used for every later path, and it is what the report shows as
  // its folder.
  report.folder = rh::sys::ResolvePath(folder);
  InitShowState();
  LoadShowContentFrom(report.folder);

  for (const char* file : {kBackgroundFile, kRoseNormalFile, kRoseFocusFile, kSubtitleFile,
                           kMessagesFile, kConfigFile, kMusicFile}) {
    bool found = IsRegularFile(ContentFilePath(report.folder, file));
    report.files.push_back({file, found});
    if (!found) report.warnings.push_back({file, 0, "missing-file", "the file is missing"});
  }

  const ShowState& state = TheShowState();
  CheckSettings(report);
  report.subtitleLines = CountLines(state.showTexts.subtitleText);
  CheckTextFile(kSubtitleFile, state.showTexts.subtitleText, report.warnings);

  // Read again piece by piece: the show keeps only the roses' lines, but the rest are counted
  // for the warning about them, and the file may be large.
  const rh::sys::SharedText messages = rh::sys::SharedText::FromBytes(
      rh::sys::ReadFile(ContentFilePath(report.folder, kMessagesFile)));
  CheckTextFile(kMessagesFile, messages, report.warnings);
  // The roses' parsed lines come from the state, and the count of all lines comes from the file
  // just read, so lines beyond the roses can be warned about.
  report.messages = CheckMessages(state.messageLines, CountLines(messages), report.warnings);
  CheckSubtitleSize(state.showTexts.subtitleText, options.screen, report.warnings);

  CheckPictures(report);
  CheckMusic(report);
  // The timeline reads state.delaySet, so it has to be predicted before FreeShowState. After that
  // call, `state` refers to freed content.
  report.timeline = tools::PredictTimeline(report.subtitleLines, state.delaySet.subtitleStepMs,
                                           state.delaySet.paintingStepMs, options.screen);
  FreeShowState();

  return report;
}

}  // namespace roseheart::check
