/*
 * Compares two bitmaps pixel by pixel within a per-channel tolerance and returns a gtest assertion
 * result. A size mismatch is reported before any pixel is read. On any failure, both images are
 * written as PNG to golden-failures/<suite>.<test> under the working folder, and the message names
 * that folder.
 */
#include "tests/support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/image/png_writer.h"

namespace rh::test {

namespace {

// Checks all four bytes of the pixel, so alpha differences count like colour ones: 102, 98, 100
// against 100, 100, 100 gives 2.
int LargestChannelDifference(gfx::Pixel a, gfx::Pixel b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int difference =
        std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    largest = std::max(largest, difference);
  }
  return largest;
}

// Writes both images where a person looking into the failure will find them; returns the folder.
std::string SaveForInspection(const gfx::Bitmap& actual, const gfx::Bitmap& expected) {
  // Outside a running test this is null, and the folder is named "unknown".
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "unknown";
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised tests have slashes in their names
  }
  std::filesystem::path folder = std::filesystem::path("golden-failures") / name;
  std::error_code error;
  // The error_code overload keeps a failure to create the folder from throwing; the PNG write then
  // fails and the message says so.
  std::filesystem::create_directories(folder, error);
  bool written = image::WritePng(actual, (folder / "actual.png").string()) &&
                 image::WritePng(expected, (folder / "expected.png").string());
  return written ? std::filesystem::absolute(folder).string() : "(could not write the images)";
}

}  // namespace

::testing::AssertionResult CompareWithTolerance(const gfx::Bitmap& actual,
                                                const gfx::Bitmap& expected, int tolerance) {
  // Checked first because the pixel loop reads both bitmaps at the same coordinates.
  if (actual.GetSize() != expected.GetSize()) {
    return ::testing::AssertionFailure()
           << "size " << actual.Width() << "x" << actual.Height() << ", expected "
           << expected.Width() << "x" << expected.Height() << "; images in "
           << SaveForInspection(actual, expected);
  }
  long long differing = 0;
  int firstX = 0, firstY = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (LargestChannelDifference(actual.At(x, y), expected.At(x, y)) <= tolerance) continue;
      // Counts every differing pixel but keeps only the first in row order.
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  // Pixel values print in hex, and the stream returns to decimal afterwards.
  return ::testing::AssertionFailure()
         << differing << " pixels differ by more than " << tolerance << "; the first at (" << firstX
         << ", " << firstY << ") is 0x" << std::hex << actual.At(firstX, firstY) << ", expected 0x"
         << expected.At(firstX, firstY) << std::dec << "; images in "
         << SaveForInspection(actual, expected);
}

}  // namespace rh::test
