/*
 * Tests ReadSettingsItem, which looks up a key within a section of an INI-style file and returns
 * the given default when the key is not found. The table covers quoting, trimming, letter case,
 * comments, line ends, repeated sections and keys, zero bytes and GBK bytes. The other tests cover
 * file names that give nothing to read, and values and defaults longer than kSettingsBufferSize.
 */
#include "platform/sys/settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace rh::sys {
namespace {

// Each row holds the file's bytes, the section and key asked for, and the value expected back,
// with `what` labelling a failure.
struct SettingsCase {
  const char* what;
  std::string file;
  std::string section;
  std::string key;
  std::string expected;  // the default is always "dflt"
};

TEST(ReadSettingsItemTest, FollowsTheSettingsRule) {
  // Blanks and tabs are trimmed before quotes are removed, so blanks inside the quotes survive.
  // Only one pair of matching quotes is removed, so '""Rose""' gives '"Rose"', while '"Rose''
  // keeps both marks. A repeated section is searched on into its later copy, but the first value
  // found for a key wins.
  const SettingsCase cases[] = {
      {"plain", "[Love]\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"GBK value", "[Love]\r\nName=\xce\xb4\xb5\xbc\xc8\xeb\r\n", "Love", "Name",
       "\xce\xb4\xb5\xbc\xc8\xeb"},
      {"empty value is not the default", "[Love]\r\nName=\r\n", "Love", "Name", ""},
      {"blank value is empty", "[Love]\r\nName=   \r\n", "Love", "Name", ""},
      {"missing key", "[Love]\r\nNick=Rose\r\n", "Love", "Name", "dflt"},
      {"missing section", "[Color]\r\nName=Rose\r\n", "Love", "Name", "dflt"},
      {"empty file", "", "Love", "Name", "dflt"},
      {"key in another section", "[Other]\r\nName=x\r\n[Love]\r\n", "Love", "Name", "dflt"},
      {"key before any section", "Name=x\r\n[Love]\r\n", "Love", "Name", "dflt"},
      {"double quotes", "[Love]\r\nName=\"Rose\"\r\n", "Love", "Name", "Rose"},
      {"single quotes", "[Love]\r\nName='Rose'\r\n", "Love", "Name", "Rose"},
      {"one pair only", "[Love]\r\nName=\"\"Rose\"\"\r\n", "Love", "Name", "\"Rose\""},
      {"unmatched quote", "[Love]\r\nName=\"Rose\r\n", "Love", "Name", "\"Rose"},
      {"mixed quotes", "[Love]\r\nName=\"Rose'\r\n", "Love", "Name", "\"Rose'"},
      {"empty quotes", "[Love]\r\nName=\"\"\r\n", "Love", "Name", ""},
      {"quotes inside blanks", "[Love]\r\nName = \" Rose \" \r\n", "Love", "Name", " Rose "},
      {"blanks trimmed", "[Color]\r\nColor=  65280  \r\n", "Color", "Color", "65280"},
      {"tabs trimmed", "[Color]\r\n\tColor\t=\t65280\t\r\n", "Color", "Color", "65280"},
      {"value holds =", "[Love]\r\nName=a=b\r\n", "Love", "Name", "a=b"},
      {"letter case", "[LOVE]\r\nnAmE=Rose\r\n", "love", "NAME", "Rose"},
      {"blanks in brackets", "[ Love ]\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"text after bracket", "[Love] ; names\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"no closing bracket", "[Love\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"leading controls dropped", "[Love]\r\nName=Rose\r\n", "\t\x01 Love", " Name", "Rose"},
      {"semicolon comment", "[Love]\r\n;Name=x\r\n  ; Name=y\r\nName=Rose\r\n", "Love", "Name",
       "Rose"},
      {"hash is no comment", "[Love]\r\n#Name=x\r\n", "Love", "#Name", "x"},
      {"hash key is another key", "[Love]\r\n#Name=x\r\n", "Love", "Name", "dflt"},
      {"line without =", "[Love]\r\nName\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"only a line without =", "[Love]\r\nName\r\n", "Love", "Name", "dflt"},
      {"first key wins", "[Love]\r\nName=a\r\nName=b\r\n", "Love", "Name", "a"},
      {"repeated section", "[Love]\r\nName=a\r\n[Love]\r\nName=b\r\n", "Love", "Name", "a"},
      {"repeated section, key later", "[Love]\r\nX=1\r\n[Love]\r\nName=b\r\n", "Love", "Name", "b"},
      {"LF line ends", "[Love]\nName=Rose\n", "Love", "Name", "Rose"},
      {"CR line ends", "[Love]\rName=Rose\r", "Love", "Name", "Rose"},
      {"no line end at the end", "[Love]\r\nName=Rose", "Love", "Name", "Rose"},
      {"byte-order mark", "\xef\xbb\xbf[Love]\r\nName=Rose\r\n", "Love", "Name", "Rose"},
      {"zero byte ends the value", std::string("[Love]\r\nName=ab\0cd\r\n", 19), "Love", "Name",
       "ab"},
      // The second byte of a GBK character is never folded: 0xB0 0x41 and 0xB0 0x61 differ.
      {"GBK section", "[\xb0\x41]\r\nName=Rose\r\n", "\xb0\x41", "Name", "Rose"},
      {"GBK trail byte case", "[\xb0\x41]\r\nName=Rose\r\n", "\xb0\x61", "Name", "dflt"},
      {"empty section name", "[Love]\r\nName=Rose\r\n", " \t", "Name", ""},
      {"empty key name", "[Love]\r\nName=Rose\r\n", "Love", "", ""},
  };
  // The section and key asked for also lose leading controls and blanks, so "\t\x01 Love" finds
  // [Love]. A section or key that is empty after this gives the empty string, not the default.
  test::TempFolder folder;
  for (const SettingsCase& c : cases) {
    // All cases share one folder and one file name, and each Write replaces the file before its
    // lookup.
    std::string file = folder.Write("Config.ini", c.file);
    EXPECT_EQ(ReadSettingsItem(file, c.section, c.key, "dflt"), c.expected) << c.what;
  }
}

// A missing file, or a path naming a folder, gives the default. A file name of blanks and line
// ends gives the empty string instead.
TEST(ReadSettingsItemTest, MissingOrEmptyFileNameGivesDefaultOrEmpty) {
  test::TempFolder folder;
  EXPECT_EQ(ReadSettingsItem(folder.Path() + "/Config.ini", "Love", "Name", "dflt"), "dflt");
  EXPECT_EQ(ReadSettingsItem(folder.Path(), "Love", "Name", "dflt"), "dflt");  // a folder
  EXPECT_EQ(ReadSettingsItem(" \r\n", "Love", "Name", "dflt"), "");
}

// The lengths straddle the cut. With a 10240-byte buffer, values of 10238 and 10239 come back
// whole, while 10240 and 30000 are cut to 10239.
TEST(ReadSettingsItemTest, CutsValuesToTheBuffer) {
  test::TempFolder folder;
  for (std::size_t length :
       {std::size_t{10238}, std::size_t{10239}, std::size_t{10240}, std::size_t{30000}}) {
    std::string file =
        folder.Write("Config.ini", "[Delay]\r\nPainting=" + std::string(length, '7') + "\r\n");
    EXPECT_EQ(ReadSettingsItem(file, "Delay", "Painting", "300"),
              std::string(std::min(length, kSettingsBufferSize - 1), '7'));
  }
  // The default is cut the same way when it is returned: 10240 'd's come back as 10239.
  EXPECT_EQ(
      ReadSettingsItem(folder.Path() + "/none.ini", "Delay", "Painting", std::string(10240, 'd')),
      std::string(10239, 'd'));
}

}  // namespace
}  // namespace rh::sys
