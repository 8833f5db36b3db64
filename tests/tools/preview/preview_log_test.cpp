// The log: one JSON entry per thing the show did, texts as UTF-8 and GBK hex, and how it ends.
#include "tools/preview/preview_log.h"

#include <gtest/gtest.h>

#include "platform/gui/runtime.h"
#include "show/window_names.h"

namespace roseheart::preview {
namespace {

using nlohmann::json;

// Entries keep the order of the calls, not of t: the music entry at t 1 comes before the window at
// t 0.
TEST(PreviewLogTest, EveryKindOfEntryInCallOrder) {
  PreviewLog log;
  log.MusicPlayed(0, "/home/me/show/Music_BG.mp3", -1);
  log.MusicPlayed(1, "/elsewhere/Music_BG.mp3", 2);
  log.WindowShown(0, "MainWindow");
  // Items are passed as GBK and logged both as UTF-8 and as hex.
  log.PopupMenuOpened(900, {8, 603}, {"\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2"});  // 退出程序
  log.Clicked(950, "MainWindow", kTemplateRoseName, "2");
  // A click whose tag is empty adds no entry.
  log.Clicked(960, "MainWindow", kBackgroundName, "");  // only roses are logged
  // 0xFF is not GBK, so the UTF-8 field shows U+FFFD while the hex keeps the raw bytes, 61ff.
  log.MessageBoxShown(1000, "\xc4\xe3\xba\xc3", "a\xff", 262144, {400, 300, 220, 110});  // 你好
  log.MessageBoxClosed(1050);
  log.RuntimeError(1100, 1, "\xb4\xed");  // 错
  log.WindowDestroyed(1200, "SubtitleWindow");
  log.ProgramExited(1300, 255, false);
  // After an exit, the end entry takes the exit's time, 1300, with reason "exit"; the 5000 passed
  // here is not used.
  log.End(5000);

  const json expected = json::parse(R"([
    {"t": 0, "event": "music", "path": "/home/me/show/Music_BG.mp3", "count": -1},
    {"t": 1, "event": "music", "path": "/elsewhere/Music_BG.mp3", "count": 2},
    {"t": 0, "event": "window-shown", "window": "MainWindow"},
    {"t": 900, "event": "popup-menu", "x": 8, "y": 603, "items": ["退出程序"],
     "items_hex": ["cdcbb3f6b3ccd0f2"]},
    {"t": 950, "event": "rose-clicked", "tag": "2"},
    {"t": 1000, "event": "message-box", "title": "你好", "title_hex": "c4e3bac3",
     "text": "a\ufffd", "text_hex": "61ff", "flags": 262144,
     "x": 400, "y": 300, "width": 220, "height": 110},
    {"t": 1050, "event": "message-box-closed"},
    {"t": 1100, "event": "error-box", "code": 1, "message": "错", "message_hex": "b4ed"},
    {"t": 1200, "event": "window-destroyed", "window": "SubtitleWindow"},
    {"t": 1300, "event": "exit", "code": 255, "exit_routines_ran": false},
    {"t": 1300, "event": "end", "reason": "exit"}])");
  const std::string text = log.Document();
  EXPECT_EQ(json::parse(text), expected);
  // One entry a line, keys in the order the entries are described in.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
  EXPECT_NE(text.find("\n  {\"t\":0,\"event\":\"music\",\"path\":"), std::string::npos) << text;
}

TEST(PreviewLogTest, ARunHaltedByTheClockEndsAtUntilWithoutAnExit) {
  PreviewLog log;
  // A halted run logs no exit entry, and the end falls at the time given to End, 3000, with reason
  // "until".
  log.ProgramExited(2999, rh::gui::kRunHalted, true);
  log.End(3000);
  EXPECT_EQ(json::parse(log.Document()),
            json::parse(R"([{"t": 3000, "event": "end", "reason": "until"}])"));
}

}  // namespace
}  // namespace roseheart::preview
