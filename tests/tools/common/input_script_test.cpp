// The input script: what each line makes the user do, and the one line said about a bad one.
#include "tools/common/input_script.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace roseheart::tools {
namespace {

using rh::backend::Key;
using rh::backend::MouseButton;
using rh::backend::ScriptedInput;
using Kind = ScriptedInput::Kind;

// Valid coordinates run from 0 to 1919 and from 0 to 1079, as the error cases with 1920 and 1080
// show.
constexpr rh::gfx::Size kScreen{1920, 1080};

struct Expected {
  rh::sys::Millis at;
  Kind kind;
  rh::gfx::Point position;
  // With these defaults, mouse entries can leave button and key out. Key entries name
  // MouseButton::None, which is never compared.
  MouseButton button = MouseButton::Left;
  Key key = Key::Other;
};

// The first item of each TimedInput is compared with at. For Key events only the key is checked
// and the position is ignored. The button is checked only for Press and Release, so entries for
// click, dblclick and rclick do not check it.
void ExpectInputs(const std::vector<TimedInput>& actual, const std::vector<Expected>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("event " + std::to_string(i));
    EXPECT_EQ(actual[i].first, expected[i].at);
    EXPECT_EQ(actual[i].second.kind, expected[i].kind);
    if (expected[i].kind == Kind::Key) {
      EXPECT_EQ(actual[i].second.key, expected[i].key);
    } else {
      EXPECT_EQ(actual[i].second.position, expected[i].position);
    }
    if (expected[i].kind == Kind::Press || expected[i].kind == Kind::Release) {
      EXPECT_EQ(actual[i].second.button, expected[i].button);
    }
  }
}

TEST(InputScriptTest, EveryEventWithCommentsBlankLinesAndCrLf) {
  // The script mixes tabs, runs of spaces, trailing comments, CRLF, a whitespace-only line, a
  // commented-out event and a last line with no newline. The two events at 500 show that equal
  // times are accepted.
  const auto inputs = ParseInputScript(
      "# the evening's rehearsal\n"
      "\n"
      "0 move 10 20\n"
      "500\tclick  960 540   # rose one\r\n"
      "500 dblclick 5 5\n"
      "   \t\n"
      "1200 rclick 0 1079\n"
      "1300 press 1919 0\r\n"
      "1400 release 1 2\n"
      "#1500 key Esc\n"
      "1600 key Esc\n"
      "1700 key Enter",  // no newline at the end
      kScreen);
  // The result converts to true on success. Failure().message holds the error text.
  ASSERT_TRUE(inputs) << inputs.Failure().message;
  ExpectInputs(inputs.Value(), {{0, Kind::Move, {10, 20}},
                                {500, Kind::Click, {960, 540}},
                                {500, Kind::DoubleClick, {5, 5}},
                                {1200, Kind::RightClick, {0, 1079}},
                                {1300, Kind::Press, {1919, 0}},
                                {1400, Kind::Release, {1, 2}},
                                {1600, Kind::Key, {}, MouseButton::None, Key::Escape},
                                {1700, Kind::Key, {}, MouseButton::None, Key::Enter}});
}

TEST(InputScriptTest, EmptyAndCommentOnlyScriptsHaveNoEvents) {
  // The cases are an empty string, blank lines only, and comments only, one of them indented and
  // with no final newline.
  for (const char* text : {"", "\n\n", "# nothing yet\r\n  # still nothing"}) {
    const auto inputs = ParseInputScript(text, kScreen);
    ASSERT_TRUE(inputs) << text;
    EXPECT_TRUE(inputs.Value().empty()) << text;
  }
}

TEST(InputScriptTest, BadLinesGiveTheirNumberAndWhatWasExpected) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Blank and comment lines still count toward the line number given in each message. Event and
  // key names are matched with exact case, so "Click" and "esc" are refused.
  const Case cases[] = {
      {"abc click 1 2", "line 1: expected a time in milliseconds up to 86400000, found \"abc\""},
      {"# fine\n-5 click 1 2",
       "line 2: expected a time in milliseconds up to 86400000, found \"-5\""},
      {"1.5 click 1 2", "line 1: expected a time in milliseconds up to 86400000, found \"1.5\""},
      {"99999999999999999999 key Esc",
       "line 1: expected a time in milliseconds up to 86400000, found \"99999999999999999999\""},
      {"86400001 key Esc",
       "line 1: expected a time in milliseconds up to 86400000, found \"86400001\""},
      {"100 # only a time",
       "line 1: expected an event after the time: move, click, dblclick, rclick, press, release "
       "or key, found nothing"},
      {"100 jump 1 2",
       "line 1: expected an event: move, click, dblclick, rclick, press, release or key, found "
       "\"jump\""},
      {"100 Click 1 2",
       "line 1: expected an event: move, click, dblclick, rclick, press, release or key, found "
       "\"Click\""},
      {"100 click", "line 1: expected X Y after \"click\", found nothing"},
      {"100 move 5", "line 1: expected X Y after \"move\", found \"5\""},
      {"100 press 5 y", "line 1: expected X Y after \"press\", found \"5 y\""},
      {"100 release -1 5", "line 1: expected X Y after \"release\", found \"-1 5\""},
      {"100 dblclick 1920 5", "line 1: expected X Y on the 1920x1080 screen, found \"1920 5\""},
      {"100 rclick 5 1080", "line 1: expected X Y on the 1920x1080 screen, found \"5 1080\""},
      {"100 click 1 2 3", "line 1: expected the end of the line after \"click 1 2\", found \"3\""},
      {"100 key Esc now please",
       "line 1: expected the end of the line after \"key Esc\", found \"now please\""},
      {"100 key", "line 1: expected Esc or Enter after \"key\", found nothing"},
      {"100 key Space", "line 1: expected Esc or Enter after \"key\", found \"Space\""},
      {"100 key esc", "line 1: expected Esc or Enter after \"key\", found \"esc\""},
      {"100 key Esc\n\n50 key Enter",
       "line 3: expected a time from 100 on (times never go back), found \"50\""},
      {std::string("100 key \x01\x7f\xe7\x8e\xab\0", 14),
       "line 1: expected Esc or Enter after \"key\", found \"\\x01\\x7f\xe7\x8e\xab\\x00\""},
      {"100 key " + std::string(60, 'x'),
       "line 1: expected Esc or Enter after \"key\", found \"" + std::string(40, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    const auto inputs = ParseInputScript(c.script, kScreen);
    ASSERT_FALSE(inputs) << c.script;
    EXPECT_EQ(inputs.Failure().message, c.error) << c.script;
  }
}

TEST(InputScriptTest, FileErrorsNameTheFile) {
  rh::test::TempFolder folder;
  // The parse error is prefixed with the file path. A missing file and a folder both give the same
  // "--input: cannot read the file" message instead.
  const std::string path = folder.Write("input.txt", "100 click 1 2\n200 click 1\n");
  const auto bad = LoadInputScript(path, kScreen);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Failure().message, path + " line 2: expected X Y after \"click\", found \"1\"");

  const auto missing = LoadInputScript(folder.Path() + "/none.txt", kScreen);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Failure().message,
            "--input: cannot read the file \"" + folder.Path() + "/none.txt\"");
  const auto aFolder = LoadInputScript(folder.Path(), kScreen);
  ASSERT_FALSE(aFolder);
  EXPECT_EQ(aFolder.Failure().message, "--input: cannot read the file \"" + folder.Path() + "\"");
}

}  // namespace
}  // namespace roseheart::tools
