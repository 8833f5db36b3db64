/*
 * Tests LoadShowContent, which fills the show state from a Default folder in the run directory,
 * and also ContentPath and CountLines. Each fixture test points the run directory at a fresh
 * temporary folder and brackets the test with InitShowState and FreeShowState, so it starts from
 * the defaults. Files are written as raw bytes to check binary pictures, CRLF line splitting, the
 * Config.ini values and where long values are cut.
 */
#include "content/content_folder.h"

#include <gtest/gtest.h>

#include "content/show_literals.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"
#include "state/show_state.h"
#include "tests/support/temp_folder.h"

namespace roseheart {
namespace {

using Lines = std::vector<std::string>;
using rh::sys::Bytes;

class LoadShowContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rh::sys::OverrideRunDirectory(folder_.Path());
    InitShowState();
  }
  void TearDown() override { FreeShowState(); }

  void Write(const std::string& relative, const std::string& bytes) {
    folder_.Write(relative, bytes);
  }

  // These are the values expected whenever no file supplies one: a missing file or an empty one
  // gives the same result.
  void ExpectNoFilesAndDefaults() {
    EXPECT_TRUE(state_.pictureSet.background.empty());
    EXPECT_TRUE(state_.pictureSet.roseNormal.empty());
    EXPECT_TRUE(state_.pictureSet.roseFocus.empty());
    EXPECT_EQ(state_.showTexts.subtitleText, "");
    EXPECT_TRUE(state_.messageLines.empty());
    EXPECT_EQ(state_.showTexts.nameText, kDefaultName);
    EXPECT_EQ(state_.showTexts.textColor, 255);
    EXPECT_EQ(state_.delaySet.subtitleStepMs, 10);
    EXPECT_EQ(state_.delaySet.flickerStepMs, 200);
    EXPECT_EQ(state_.delaySet.paintingStepMs, 300);
  }

  rh::test::TempFolder folder_;
  // This is a reference to the single shared state, so writes made through it are what
  // LoadShowContent sees.
  ShowState& state_ = TheShowState();
};

TEST_F(LoadShowContentTest, MissingFolderGivesEmptyDataAndDefaults) {
  LoadShowContent();
  ExpectNoFilesAndDefaults();
}

TEST_F(LoadShowContentTest, EmptyFilesGiveEmptyDataAndDefaults) {
  for (const char* file : {"1111.jpg", "MGH_Default.bmp", "MGH_Focus.bmp", "Subtitle.txt",
                           "MsgBox.txt", "Config.ini"}) {
    Write(std::string("Default/") + file, "");
  }
  LoadShowContent();
  ExpectNoFilesAndDefaults();
}

TEST_F(LoadShowContentTest, ReadsEveryFileIntoItsField) {
  // The explicit length keeps the NUL byte, which shows that pictures are read as bytes past any
  // NUL.
  Write("Default/1111.jpg", std::string("\xff\xd8\xff\0jpeg", 8));
  Write("Default/MGH_Default.bmp", "BMnormal");
  Write("Default/MGH_Focus.bmp", "BMfocus");
  // The length of 20 includes "\0hidden", and the expected subtitle stops at the NUL.
  Write("Default/Subtitle.txt", std::string("first\r\nsecond\0hidden", 20));
  // An empty line keeps its place; the "|" inside the two-byte character 0x81 0x7C is no split.
  Write("Default/MsgBox.txt", "one|One\r\n\r\nthree\x81|x|Three\r\n");
  // -5 stays negative, "+30" is read as 30, and 4294967396 wraps to 4294967396 - 4294967296 = 100.
  Write("Default/Config.ini",
        "[Love]\r\nName=\"\xc0\xee \xc0\xf6\"\r\n"
        "[Color]\r\nColor=\xa3\xb1\xa3\xb6\xa3\xb7\xa3\xb1\xa3\xb1\xa3\xb6\xa3\xb8\xa3\xb0\r\n"
        "[Delay]\r\nSubtitle=-5\r\nFlicker=+30\r\nPainting=4294967396\r\n");
  LoadShowContent();

  EXPECT_EQ(state_.pictureSet.background, (Bytes{0xff, 0xd8, 0xff, 0, 'j', 'p', 'e', 'g'}));
  EXPECT_EQ(state_.pictureSet.roseNormal, (Bytes{'B', 'M', 'n', 'o', 'r', 'm', 'a', 'l'}));
  EXPECT_EQ(state_.pictureSet.roseFocus, (Bytes{'B', 'M', 'f', 'o', 'c', 'u', 's'}));
  EXPECT_EQ(state_.showTexts.subtitleText, "first\r\nsecond");
  EXPECT_EQ(state_.messageLines, (Lines{"one|One", "", "three\x81|x|Three"}));
  EXPECT_EQ(state_.showTexts.nameText, "\xc0\xee \xc0\xf6");
  EXPECT_EQ(state_.showTexts.textColor, 16711680);
  EXPECT_EQ(state_.delaySet.subtitleStepMs, -5);
  EXPECT_EQ(state_.delaySet.flickerStepMs, 30);
  EXPECT_EQ(state_.delaySet.paintingStepMs, 100);  // wrapped to 32 bits
}

TEST_F(LoadShowContentTest, EmptyValuesAreNotDefaults) {
  // An empty value or a non-number gives 0 rather than the default, and "12ms" gives its leading
  // digits, 12. The spaces around 65280 are accepted.
  Write("Default/Config.ini",
        "[Love]\r\nName=\r\n[Color]\r\nColor=  65280  \r\n[Delay]\r\n"
        "Subtitle=\r\nFlicker=abc\r\nPainting=12ms\r\n");
  LoadShowContent();
  EXPECT_EQ(state_.showTexts.nameText, "");
  EXPECT_EQ(state_.showTexts.textColor, 65280);
  EXPECT_EQ(state_.delaySet.subtitleStepMs, 0);
  EXPECT_EQ(state_.delaySet.flickerStepMs, 0);
  EXPECT_EQ(state_.delaySet.paintingStepMs, 12);
}

TEST_F(LoadShowContentTest, CutsAnOverLongNameToTheSettingsBuffer) {
  // The 12000-character name comes back as only its first 10239 characters.
  Write("Default/Config.ini", "[Love]\r\nName=" + std::string(12000, 'n') + "\r\n");
  LoadShowContent();
  EXPECT_EQ(state_.showTexts.nameText, std::string(10239, 'n'));
}

TEST_F(LoadShowContentTest, FindsFilesWhateverTheirLetterCase) {
  // The folder and file names do not match the expected case, yet all three files are still found.
  Write("default/SUBTITLE.TXT", "up");
  Write("default/msgbox.txt", "a|b\nc|d\n");  // LF alone: one line
  Write("default/config.INI", "[love]\r\nname=Rose\r\n");
  LoadShowContent();
  EXPECT_EQ(state_.showTexts.subtitleText, "up");
  EXPECT_EQ(state_.messageLines, (Lines{"a|b\nc|d\n"}));
  EXPECT_EQ(state_.showTexts.nameText, "Rose");
}

TEST_F(LoadShowContentTest, ReplacesTheContentFieldsWholeAndLeavesTheOthers) {
  // These fields are set before loading: the content fields are replaced whole, so five lines
  // become two and the background is emptied because 1111.jpg is missing. screenSize and roseList
  // stay unchanged.
  state_.messageLines = {"1", "2", "3", "4", "5"};
  state_.pictureSet.background = {1, 2, 3};
  state_.screenSize = {1024, 768};
  state_.roseList = {{1, 2}};
  Write("Default/MsgBox.txt", "a|b\r\nc|d");
  LoadShowContent();
  EXPECT_EQ(state_.messageLines, (Lines{"a|b", "c|d"}));
  EXPECT_TRUE(state_.pictureSet.background.empty());
  EXPECT_EQ(state_.screenSize.width, 1024);
  EXPECT_EQ(state_.roseList.size(), 1u);
}

// A program in the root folder reads its content from /Default, one separator in between.
TEST(ContentPathTest, InTheRootFolderNamesTheRootsDefaultFolder) {
  // ContentPath joins the run directory and the backslash path directly, so "/" would give a
  // doubled separator; the root gives the bare path instead, and ResolvePath turns it into
  // "/Default/1111.jpg".
  rh::sys::OverrideRunDirectory("/");
  EXPECT_EQ(ContentPath("\\Default\\1111.jpg"), "\\Default\\1111.jpg");
  EXPECT_EQ(rh::sys::ResolvePath(ContentPath("\\Default\\1111.jpg")), "/Default/1111.jpg");
  rh::sys::OverrideRunDirectory("/srv/show");
  EXPECT_EQ(ContentPath("\\Default\\1111.jpg"), "/srv/show\\Default\\1111.jpg");
}

TEST(CountLinesTest, CountsWhatTheSplitAtCrLfGives) {
  // A trailing CRLF adds no line ("a\r\nb\r\n" gives 2), the empty string gives 0, and a bare LF
  // never splits.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"a\r\nb\r\n", 2}, {"\r\n", 1}, {"", 0}, {"a", 1}, {"a\r\n\r\nb", 3}, {"a\nb\nc\n", 1},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(CountLines(text), lines) << text;
}

}  // namespace
}  // namespace roseheart
