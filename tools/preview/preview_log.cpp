/*
 * Builds the preview's JSON log from the run time's observer calls, one ordered_json entry each,
 * always starting with the keys t and event. Entries go through Keep, which drops anything after
 * the followed clock has halted; ProgramExited and End append directly, so the exit and the
 * closing entry are kept even then. End must come last, since it reads the exit time that
 * ProgramExited saved. Document writes the entries in call order.
 */
#include "tools/preview/preview_log.h"

#include "platform/gui/runtime.h"
#include "platform/text/gbk.h"
#include "show/window_names.h"
#include "tools/common/hex.h"

namespace roseheart::preview {
namespace {

using rh::sys::Millis;
using Json = nlohmann::ordered_json;

Json Entry(Millis at, const char* event) {
  return {{"t", at}, {"event", event}};
}

// Puts the GBK `text` under `key` as UTF-8, and its bytes under `key`_hex.
void PutText(Json& entry, const std::string& key, const std::string& text) {
  // The hex copy keeps the exact GBK bytes beside the converted text.
  entry[key] = rh::text::GbkToUtf8(text);
  entry[key + "_hex"] = tools::Hex(text);
}

void PutRect(Json& entry, rh::gfx::Rect rect) {
  entry["x"] = rect.x;
  entry["y"] = rect.y;
  entry["width"] = rect.width;
  entry["height"] = rect.height;
}

}  // namespace

void PreviewLog::Keep(Json entry) {
  // Without a followed clock every entry is kept.
  if (clock_ != nullptr && clock_->Halted()) return;
  entries_.push_back(std::move(entry));
}

void PreviewLog::WindowShown(Millis at, const std::string& templateName) {
  Json entry = Entry(at, "window-shown");
  entry["window"] = rh::text::GbkToUtf8(templateName);
  Keep(std::move(entry));
}

void PreviewLog::WindowDestroyed(Millis at, const std::string& templateName) {
  Json entry = Entry(at, "window-destroyed");
  entry["window"] = rh::text::GbkToUtf8(templateName);
  Keep(std::move(entry));
}

void PreviewLog::ComponentShown(Millis at, const std::string& windowTemplateName,
                                const std::string& componentName, const std::string& gbkTag,
                                rh::gfx::Rect screenRect) {
  // Every rose is the template rose or a copy of it, and copies keep its name.
  if (windowTemplateName != kMainWindowName || componentName != kTemplateRoseName) return;
  Json entry = Entry(at, "rose-shown");
  entry["tag"] = rh::text::GbkToUtf8(gbkTag);
  PutRect(entry, screenRect);
  Keep(std::move(entry));
}

void PreviewLog::Clicked(Millis at, const std::string& windowTemplateName,
                         const std::string& componentName, const std::string& gbkTag) {
  if (windowTemplateName != kMainWindowName || componentName != kTemplateRoseName) return;
  Json entry = Entry(at, "rose-clicked");
  entry["tag"] = rh::text::GbkToUtf8(gbkTag);
  Keep(std::move(entry));
}

void PreviewLog::EscClosesSet(Millis at, const std::string& templateName) {
  // The show lets Esc end it once the heart and the name are complete, and at no other time.
  if (templateName == kMainWindowName) Keep(Entry(at, "heart-complete"));
}

void PreviewLog::MessageBoxShown(Millis at, const std::string& gbkTitle, const std::string& gbkText,
                                 unsigned flags, rh::gfx::Rect screenRect) {
  Json entry = Entry(at, "message-box");
  PutText(entry, "title", gbkTitle);
  PutText(entry, "text", gbkText);
  entry["flags"] = flags;
  PutRect(entry, screenRect);
  Keep(std::move(entry));
}

void PreviewLog::MessageBoxClosed(Millis at) {
  Keep(Entry(at, "message-box-closed"));
}

void PreviewLog::PopupMenuOpened(Millis at, rh::gfx::Point topLeft,
                                 const std::vector<std::string>& gbkCaptions) {
  Json entry = Entry(at, "popup-menu");
  entry["x"] = topLeft.x;
  entry["y"] = topLeft.y;
  entry["items"] = Json::array();
  entry["items_hex"] = Json::array();
  // items and items_hex are filled together, so the same index names the same caption in both.
  for (const std::string& caption : gbkCaptions) {
    entry["items"].push_back(rh::text::GbkToUtf8(caption));
    entry["items_hex"].push_back(tools::Hex(caption));
  }
  Keep(std::move(entry));
}

void PreviewLog::RuntimeError(Millis at, int code, const std::string& gbkMessage) {
  Json entry = Entry(at, "error-box");
  entry["code"] = code;
  PutText(entry, "message", gbkMessage);
  Keep(std::move(entry));
}

void PreviewLog::MusicPlayed(Millis at, const std::string& path, int count) {
  Json entry = Entry(at, "music");
  entry["path"] = path;
  entry["count"] = count;
  Keep(std::move(entry));
}

void PreviewLog::ProgramExited(Millis at, int code, bool exitRoutinesRan) {
  // A run halted by the clock did not exit: End says so.
  if (code == rh::gui::kRunHalted) return;
  // Bypasses Keep, so an exit is logged even once the clock has halted; exitedAt_ then gives End
  // its time and reason.
  Json entry = Entry(at, "exit");
  entry["code"] = code;
  entry["exit_routines_ran"] = exitRoutinesRan;
  entries_.push_back(std::move(entry));
  exitedAt_ = at;
}

void PreviewLog::End(Millis until) {
  // Without an exit the end entry is stamped at `until` with reason "until"; after one it takes
  // the exit's time.
  Json entry = Entry(exitedAt_.value_or(until), "end");
  entry["reason"] = exitedAt_ ? "exit" : "until";
  entries_.push_back(std::move(entry));
}

std::string PreviewLog::Document() const {
  std::string out = "[";
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Each entry sits on its own line, and an empty log gives "[" and "]" on two lines.
    out += i == 0 ? "\n  " : ",\n  ";
    // Texts are converted already, but a path is the disk's own bytes.
    out += entries_[i].dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  out += "\n]\n";
  return out;
}

}  // namespace roseheart::preview
