/*
 * Tests CompareWithTolerance: the tolerance bound is inclusive, alpha counts as a channel, a
 * failure writes both PNGs, and a size mismatch fails whatever the tolerance. The fixture switches
 * the working folder to a temporary one for each test and restores it afterwards.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace rh::test {
namespace {

gfx::Bitmap Filled(int width, int height, gfx::Pixel p) {
  return *gfx::Bitmap::Create(width, height, p);
}

// Runs the comparison with the working folder set to a temporary one, where failures land.
class GoldenTest : public ::testing::Test {
 protected:
  // The previous folder is saved so TearDown can restore it for later tests.
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
  }
  void TearDown() override { std::filesystem::current_path(previous); }

  // This must match the suite and test names that SaveForInspection builds from the running test.
  std::filesystem::path FailureFolder() const {
    return std::filesystem::path(folder.Path()) / "golden-failures" /
           "GoldenTest.DifferenceBeyondToleranceFailsAndSavesBothImages";
  }

  TempFolder folder;
  std::filesystem::path previous;
};

TEST_F(GoldenTest, DifferencesWithinToleranceMatch) {
  gfx::Bitmap expected = Filled(3, 2, gfx::MakePixel(100, 100, 100));
  gfx::Bitmap actual = expected;
  actual.Set(2, 1, gfx::MakePixel(102, 98, 100));
  // The largest channel difference is 2, so tolerance 2 matches and tolerance 1 does not.
  EXPECT_TRUE(CompareWithTolerance(actual, expected, 2));
  EXPECT_FALSE(CompareWithTolerance(actual, expected, 1));
}

TEST_F(GoldenTest, DifferenceBeyondToleranceFailsAndSavesBothImages) {
  gfx::Bitmap expected = Filled(4, 3, gfx::MakePixel(10, 20, 30));
  gfx::Bitmap actual = expected;
  // The pixel differs only in alpha.
  actual.Set(1, 2, gfx::MakePixel(10, 20, 30, 0));  // alpha counts as a channel too
  auto result = CompareWithTolerance(actual, expected, 0);
  ASSERT_FALSE(result);
  // The message must name the first differing pixel.
  EXPECT_NE(std::string(result.message()).find("(1, 2)"), std::string::npos) << result.message();
  for (const char* name : {"actual.png", "expected.png"}) {
    std::ifstream saved(FailureFolder() / name, std::ios::binary);
    std::string signature(8, '\0');
    saved.read(signature.data(), 8);
    // Each saved file must start with the eight-byte PNG signature.
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << name;
  }
}

TEST_F(GoldenTest, DifferentSizesFail) {
  // Tolerance 255 accepts any pixel, so only the size difference can make this fail.
  EXPECT_FALSE(CompareWithTolerance(Filled(2, 3, 0), Filled(3, 2, 0), 255));
}

}  // namespace
}  // namespace rh::test
