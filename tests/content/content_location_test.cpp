// Which content folder a program shows: the argument, or Default beside the path it was
// started by, or beside the program file; and the show reading a folder of any name.
#include "content/content_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "content/content_folder.h"
#include "platform/sys/run_directory.h"
#include "state/show_state.h"
#include "tests/support/temp_folder.h"

namespace roseheart {
namespace {

namespace fs = std::filesystem;

// A program file in real/, with links to it in bin/ and on/; the run directory, which is the
// program file's folder, is real/.
class ContentLocationTest : public ::testing::Test {
 protected:
  // bin/roseheart is a relative link to the program and on/roseheart is an absolute one, so both
  // ways a link can name the file are covered.
  void SetUp() override {
    const std::string program = temp_.Write("real/roseheart", "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    fs::create_directories(Path("bin"));
    fs::create_directories(Path("on"));
    fs::create_symlink("../real/roseheart", Path("bin/roseheart"));
    fs::create_symlink(program, Path("on/roseheart"));
    // The run directory and PATH are saved here and restored in TearDown, because both are
    // process-wide.
    previousRun_ = rh::sys::RunDirectory();
    rh::sys::OverrideRunDirectory(Path("real"));
    if (const char* path = std::getenv("PATH")) previousPath_ = path;
  }
  void TearDown() override {
    rh::sys::OverrideRunDirectory(previousRun_);
    setenv("PATH", previousPath_.c_str(), 1);
    // Passing "" puts the show back to reading beside the run directory, as the last test checks.
    ShowContentFrom("");
  }

  std::string Path(const std::string& relative) const { return temp_.Path() + "/" + relative; }
  void MakeFolder(const std::string& relative) const { fs::create_directories(Path(relative)); }

  rh::test::TempFolder temp_;
  std::string previousRun_;
  std::string previousPath_;
};

TEST_F(ContentLocationTest, ArgumentOrDefaultBesideTheStartPathThenBesideTheProgramFile) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // made before the look-up
    // An argv0 without a '/' is looked up on PATH, the way a shell finds a program.
    std::string argv0;                 // relative to the temporary folder unless it has no '/'
    std::optional<std::string> argument;
    std::string folder;  // relative to the temporary folder
    bool exists;
  };
  // The cases check the order of preference: the argument, then Default in any letter case beside
  // the start path, then beside the program file. The last case falls back to real/Default and
  // reports that it does not exist.
  const Case cases[] = {
      {"an argument of any name", {"shows/mine"}, "bin/roseheart", "shows/mine", "shows/mine",
       true},
      {"an argument before Default", {"bin/Default", "x"}, "bin/roseheart", "x", "x", true},
      {"a missing argument", {"bin/Default"}, "bin/roseheart", "gone", "gone", false},
      {"beside a link", {"bin/Default", "real/Default"}, "bin/roseheart", {}, "bin/Default",
       true},
      {"a link with none beside it", {"real/Default"}, "bin/roseheart", {}, "real/Default", true},
      {"lower case beside a link", {"bin/default"}, "bin/roseheart", {}, "bin/default", true},
      {"DEFAULT beside the program", {"real/DEFAULT"}, "real/roseheart", {}, "real/DEFAULT",
       true},
      {"found on PATH", {"on/Default", "real/Default"}, "roseheart", {}, "on/Default", true},
      {"none anywhere", {}, "bin/roseheart", {}, "real/Default", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every folder that any case can make is removed, so each case sees only its own folders.
    fs::remove_all(Path("shows"));
    for (const char* gone : {"bin/Default", "bin/default", "real/Default", "real/DEFAULT",
                             "on/Default", "x"}) {
      fs::remove_all(Path(gone));
    }
    for (const std::string& folder : c.folders) MakeFolder(folder);
    // The nonexistent entry and the empty one come before on/, so the search must pass over both
    // to find on/roseheart.
    setenv("PATH", ("/nonexistent::" + Path("on")).c_str(), 1);
    const std::string argv0 = c.argv0.find('/') == std::string::npos ? c.argv0 : Path(c.argv0);
    std::optional<std::string> argument;
    if (c.argument) argument = Path(*c.argument);
    const ContentLocation found = LocateContent(argv0, argument);
    EXPECT_EQ(found.folder, Path(c.folder));
    EXPECT_EQ(found.exists, c.exists);
  }
  // A file is no content folder.
  fs::remove_all(Path("real/Default"));
  // With real/Default gone, a plain file named Default beside the link makes the result report
  // that no folder exists.
  temp_.Write("bin/Default", "");
  EXPECT_FALSE(LocateContent(Path("bin/roseheart"), std::nullopt).exists);
}

TEST_F(ContentLocationTest, ARelativeStartPathIsTakenFromTheCurrentFolder) {
  MakeFolder("bin/Default");
  const fs::path previous = fs::current_path();
  // The relative start path is resolved against the temporary folder, and the current folder is
  // restored right after the call.
  fs::current_path(temp_.Path());
  const ContentLocation found = LocateContent("./bin/roseheart", std::nullopt);
  fs::current_path(previous);
  EXPECT_EQ(found.folder, Path("bin/Default"));
  EXPECT_TRUE(found.exists);
}

TEST_F(ContentLocationTest, TheShowReadsAFolderOfAnyNameAsItsDefaultFolder) {
  temp_.Write("shows/Mine/Config.ini", "[Love]\r\nName=Mine\r\n");
  temp_.Write("real/Default/Config.ini", "[Love]\r\nName=Beside\r\n");
  InitShowState();
  // The folder is named Mine, not Default, and LoadShowContent still reads it through
  // ShowContentFrom.
  ShowContentFrom(Path("shows/Mine"));
  LoadShowContent();
  EXPECT_EQ(TheShowState().showTexts.nameText, "Mine");
  // An empty folder goes back to real/Default in the run directory.
  ShowContentFrom("");
  LoadShowContent();
  EXPECT_EQ(TheShowState().showTexts.nameText, "Beside");
  FreeShowState();
}

}  // namespace
}  // namespace roseheart
