/*
 * Checks that RunDirectory is the folder holding the running executable, as read from
 * /proc/self/exe, with no trailing slash. An override loses its trailing slash too, so '/' becomes
 * the empty string.
 */
#include "platform/sys/run_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rh::sys {
namespace {

TEST(RunDirectoryTest, IsTheProgramFolderUntilOverridden) {
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  std::string folder = RunDirectory();
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::equivalent(folder + "/" + program.filename().string(), program));

  OverrideRunDirectory("/srv/show/");
  EXPECT_EQ(RunDirectory(), "/srv/show");
  OverrideRunDirectory("/");
  EXPECT_EQ(RunDirectory(), "");
}

}  // namespace
}  // namespace rh::sys
