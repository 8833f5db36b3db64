/*
 * Turns a Report into indented JSON whose keys keep their insertion order. Files, settings and
 * pictures become objects keyed by name, id and role, while messages and warnings become arrays in
 * report order. GBK texts appear twice: converted to UTF-8, and as hexadecimal bytes. Each warning
 * carries its hint from FixHint. Values that are unknown become null rather than a placeholder
 * number.
 */
#include "tools/check/report_json.h"

#include <nlohmann/json.hpp>

#include "platform/text/gbk.h"
#include "tools/check/color_text.h"
#include "tools/check/fix_hints.h"
#include "tools/common/hex.h"

namespace roseheart::check {
namespace {

using json = nlohmann::ordered_json;

// An absent value prints as null.
json Optional(const std::optional<std::string>& text) {
  return text ? json(*text) : json(nullptr);
}

// The name gives both its UTF-8 text and its GBK hex. Numbers give the value, and the colour also
// gets "rgb"; for example, 255 becomes "#FF0000".
json Setting(const SettingEntry& setting) {
  json item;
  if (setting.isText) {
    item["value"] = rh::text::GbkToUtf8(setting.text);
    item["hex"] = tools::Hex(setting.text);
  } else {
    item["value"] = setting.number;
    if (setting.id == "color") item["rgb"] = ColorAsRgb(setting.number);
  }
  item["default"] = setting.usedDefault;
  return item;
}

json Picture(const PictureEntry& picture) {
  json item = {
      {"file", picture.file}, {"found", picture.found}, {"format", Optional(picture.format)}};
  // A width of 0 counts as not decoded: CheckPicture leaves width at 0 on every early return, so
  // width, height and frames print as null together.
  bool decoded = picture.width > 0;
  item["width"] = decoded ? json(picture.width) : json(nullptr);
  item["height"] = decoded ? json(picture.height) : json(nullptr);
  item["frames"] = decoded ? json(picture.frames) : json(nullptr);
  item["error"] = Optional(picture.error);
  item["exif_orientation"] = picture.orientation;
  item["transparent"] = picture.transparent;
  return item;
}

json Music(const MusicEntry& music) {
  return {{"found", music.found},
          {"format", Optional(music.format)},
          {"seconds", music.seconds >= 0 ? json(music.seconds) : json(nullptr)},
          {"error", Optional(music.error)}};
}

json Timeline(const tools::ShowTimeline& timeline) {
  json roses = json::array();
  for (const tools::RoseAppearance& rose : timeline.roses) {
    roses.push_back({{"tag", rose.tag},
                     {"x", rose.rect.x},
                     {"y", rose.rect.y},
                     {"centre_x", rose.Centre().x},
                     {"centre_y", rose.Centre().y},
                     {"t", rose.atMs}});
  }
  return {{"screen", {{"width", timeline.screen.width}, {"height", timeline.screen.height}}},
          {"climb_steps", timeline.climbSteps},
          {"climb_ends_ms", timeline.climbEndsMs},
          {"roses", roses},
          {"heart_complete_ms", timeline.heartCompleteMs}};
}

}  // namespace

std::string ReportAsJson(const Report& report) {
  json root;
  root["folder"] = report.folder;
  root["files"] = json::object();
  // Files are keyed by name, so a repeated name would overwrite the earlier entry.
  for (const FileEntry& file : report.files) root["files"][file.name] = file.found;
  root["settings"] = json::object();
  for (const SettingEntry& setting : report.settings)
    root["settings"][setting.id] = Setting(setting);
  root["subtitle"] = {{"lines", report.subtitleLines}};
  root["messages"] = json::array();
  for (const MessageEntry& message : report.messages) {
    root["messages"].push_back({{"line", message.line},
                                {"fields", message.fields},
                                {"message", rh::text::GbkToUtf8(message.message)},
                                {"message_hex", tools::Hex(message.message)},
                                {"message_bytes", message.messageBytes},
                                {"title", rh::text::GbkToUtf8(message.title)},
                                {"title_hex", tools::Hex(message.title)},
                                {"title_bytes", message.titleBytes}});
  }
  root["warnings"] = json::array();
  for (const Warning& warning : report.warnings) {
    root["warnings"].push_back({{"file", warning.file},
                                {"line", warning.line > 0 ? json(warning.line) : json(nullptr)},
                                {"code", warning.code},
                                {"text", warning.text},
                                {"hint", FixHint(warning.code)}});
  }
  root["pictures"] = json::object();
  for (const PictureEntry& picture : report.pictures)
    root["pictures"][picture.role] = Picture(picture);
  root["music"] = Music(report.music);
  root["timeline"] = Timeline(report.timeline);
  // Invalid UTF-8 cannot reach here (texts are converted), but the folder name is the disk's.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace roseheart::check
