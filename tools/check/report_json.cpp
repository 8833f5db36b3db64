#include "tools/check/report_json.h"

#include <nlohmann/json.hpp>

#include "platform/text/gbk.h"
#include "tools/common/hex.h"

namespace roseheart::check {
namespace {

using json = nlohmann::ordered_json;

json Optional(const std::optional<std::string>& text) {
  return text ? json(*text) : json(nullptr);
}

json Setting(const SettingEntry& setting) {
  json item;
  if (setting.isText) {
    item["value"] = rh::text::GbkToUtf8(setting.text);
    item["hex"] = tools::Hex(setting.text);
  } else {
    item["value"] = setting.number;
  }
  item["default"] = setting.usedDefault;
  return item;
}

json Picture(const PictureEntry& picture) {
  json item = {
      {"file", picture.file}, {"found", picture.found}, {"format", Optional(picture.format)}};
  bool decoded = picture.width > 0;
  item["width"] = decoded ? json(picture.width) : json(nullptr);
  item["height"] = decoded ? json(picture.height) : json(nullptr);
  item["frames"] = decoded ? json(picture.frames) : json(nullptr);
  item["error"] = Optional(picture.error);
  return item;
}

}  // namespace

std::string ReportAsJson(const Report& report) {
  json root;
  root["folder"] = report.folder;
  root["files"] = json::object();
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
                                {"title", rh::text::GbkToUtf8(message.title)},
                                {"title_hex", tools::Hex(message.title)}});
  }
  root["warnings"] = json::array();
  for (const Warning& warning : report.warnings) {
    root["warnings"].push_back({{"file", warning.file},
                                {"line", warning.line > 0 ? json(warning.line) : json(nullptr)},
                                {"code", warning.code},
                                {"text", warning.text}});
  }
  root["pictures"] = json::object();
  for (const PictureEntry& picture : report.pictures)
    root["pictures"][picture.role] = Picture(picture);
  // Invalid UTF-8 cannot reach here (texts are converted), but the folder name is the disk's.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace roseheart::check
