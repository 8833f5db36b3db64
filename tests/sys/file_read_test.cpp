#include "platform/sys/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"

namespace rh::sys {
namespace {

std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(ReadFileTest, GivesTheWholeFileOrNothing) {
  test::TempFolder folder;
  // The explicit length of 24 keeps the zero byte and everything after it. Without it, the string
  // would stop at the zero byte.
  std::string content("JFIF\0\xff\xd8 with a zero byte", 24);
  std::string file = folder.Write("Default/1111.jpg", content);
  folder.Write("Default/empty.txt", "");
  // This creates a named pipe, which a plain open for reading would block on until a writer
  // appears.
  ASSERT_EQ(mkfifo((folder.Path() + "/pipe").c_str(), 0600), 0);

  EXPECT_EQ(AsText(ReadFile(file)), content);
  // An empty path, a missing file, an empty file, a folder and a pipe all give an empty result, so
  // an empty result stands both for failure and for an empty file.
  EXPECT_TRUE(ReadFile("").empty());
  EXPECT_TRUE(ReadFile(folder.Path() + "/Default/missing.jpg").empty());
  EXPECT_TRUE(ReadFile(folder.Path() + "/Default/empty.txt").empty());
  EXPECT_TRUE(ReadFile(folder.Path() + "/Default").empty());
  EXPECT_TRUE(ReadFile(folder.Path() + "/pipe").empty());  // and does not wait for a writer
}

// A file of kMapFrom bytes and more is mapped, not read: its bytes are all there, and copies share
// them rather than copying them.
TEST(ReadFileTest, GivesALargeFileWholeAndSharedByItsCopies) {
  test::TempFolder folder;
  // The file is kMapFrom + 3 bytes, just over the mapping threshold. The 'head' and 'tail' markers
  // catch a read that loses either end.
  std::string content(kMapFrom + 3, 'z');
  content.replace(0, 4, "head");
  content.replace(content.size() - 4, 4, "tail");
  const std::string file = folder.Write("Default/1111.jpg", content);
  const Bytes bytes = ReadFile(file);
  EXPECT_EQ(AsText(bytes), content);
  const Bytes copy = bytes;
  // A copy points at the very same bytes and has the same Identity.
  EXPECT_EQ(copy.data(), bytes.data());
  EXPECT_EQ(copy.Identity(), bytes.Identity());
  // A second read of the same file has an Identity of its own.
  EXPECT_NE(ReadFile(file).Identity(), bytes.Identity());
}

// Backslashes act as separators, each part of the path matches regardless of letter case, and
// doubled slashes and '.' parts are accepted. A name that is only a prefix of the real one ('.bm')
// finds nothing.
TEST(ReadFileTest, TakesWindowsPathsWithAnyLetterCase) {
  test::TempFolder folder;
  folder.Write("Default/MGH_Default.bmp", "rose");
  EXPECT_EQ(AsText(ReadFile(folder.Path() + "\\Default\\MGH_Default.bmp")), "rose");
  EXPECT_EQ(AsText(ReadFile(folder.Path() + "\\DEFAULT\\mgh_default.BMP")), "rose");
  EXPECT_EQ(AsText(ReadFile(folder.Path() + "//default/./MGH_default.bmp")), "rose");
  EXPECT_TRUE(ReadFile(folder.Path() + "\\Default\\MGH_Default.bm").empty());
}

// The three files differ only in letter case. An exact match wins. Otherwise the smallest name in
// byte order wins, and that is 'CONFIG.INI', because upper-case letters sort before lower-case
// ones.
TEST(ResolvePathTest, PrefersTheExactNameAndOtherwiseTheSmallestMatch) {
  test::TempFolder folder;
  folder.Write("Show/Config.ini", "mixed");
  folder.Write("Show/CONFIG.INI", "upper");
  folder.Write("Show/config.ini", "lower");
  const std::string base = folder.Path() + "/Show/";
  EXPECT_EQ(ResolvePath(folder.Path() + "\\show\\CONFIG.INI"), base + "CONFIG.INI");
  EXPECT_EQ(ResolvePath(folder.Path() + "\\show\\Config.Ini"), base + "CONFIG.INI");
  EXPECT_EQ(ResolvePath(folder.Path() + "\\Show\\config.ini"), base + "config.ini");
  // Because 'gone' does not exist, the whole path comes back with only its separators changed.
  // Even 'SHOW' stays as typed, although 'Show' exists.
  EXPECT_EQ(ResolvePath(folder.Path() + "\\SHOW\\gone\\x.txt"), folder.Path() + "/SHOW/gone/x.txt");
  EXPECT_EQ(ResolvePath(""), "");
}

TEST(RedirectFolderTest, TakesTheFolderAndWhatLiesBelowItFromElsewhere) {
  test::TempFolder folder;
  folder.Write("shows/Mine/Config.ini", "mine");
  folder.Write("bin/Default2/Config.ini", "beside");
  const std::string alias = folder.Path() + "\\bin\\Default";
  // The target is given with a trailing slash, but paths resolve into it without one.
  RedirectFolder(alias, folder.Path() + "/shows/Mine/");
  EXPECT_EQ(ResolvePath(alias), folder.Path() + "/shows/Mine");
  EXPECT_EQ(AsText(ReadFile(alias + "\\CONFIG.ini")), "mine");
  // 'Default2' only begins with the redirected name, so it is still read from its own place.
  EXPECT_EQ(AsText(ReadFile(folder.Path() + "/bin/Default2/Config.ini")), "beside");
  // Two empty strings remove the redirection. After that, the alias no longer exists on disk, so
  // it resolves as plain text.
  RedirectFolder("", "");
  EXPECT_EQ(ResolvePath(alias + "\\x"), folder.Path() + "/bin/Default/x");
}

}  // namespace
}  // namespace rh::sys
