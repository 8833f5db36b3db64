// The BMP conformance suite: every good file decodes to its size and colours, every bad file is
// handled as EXPECTED.md in the suite's folder says, and every questionable file gets the outcome
// chosen in bmpsuite_q.md.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/image/picture.h"
#include "tests/image/fixture_encoders.h"

namespace rh::image {
namespace {

// Runs each file in the suite's g, q and b folders through Decode and checks it against its table
// entry. A Reject entry must fail. A Decode entry must give one frame of the listed size, be
// transparent exactly when the entry says so, and match every sample within the entry's tolerance
// on each channel. All three parameterised suites share CheckFile. A separate test checks that
// every file found in the folders is listed, so a new suite file without an entry fails. kSuite is
// built from the source-directory macro, so the tests read the suite from the source tree.
const std::string kSuite = ROSEHEART_SOURCE_DIR "/tests/data/bmpsuite/";

// One expected pixel: its coordinates in the decoded bitmap and the packed colour compared with
// Near.
struct Sample {
  int x, y;
  gfx::Pixel argb;
};

enum class Outcome { Decode, Reject };
enum class Alpha { Opaque, Transparent };

// The defaults let a Reject entry give only a name and an outcome. A Decode entry without samples
// checks only its size and whether it has transparency.
struct SuiteFile {
  const char* name;
  Outcome outcome;
  int width = 0, height = 0;
  Alpha alpha = Alpha::Opaque;
  std::vector<Sample> samples = {};
  int tolerance = 1;  // per channel; the suite's own references round 16-bit colours by 1
};

// Lets gtest print a parameter as its file name in failure messages.
std::ostream& operator<<(std::ostream& os, const SuiteFile& f) {
  return os << f.name;
}

// Compares the four 8-bit channels at shifts 0, 8, 16 and 24 separately and fails on the first one
// that is further apart than tolerance. For example, 0xFF102030 and 0xFF102131 differ by 1 in two
// channels: they pass with tolerance 1 and fail with 0.
bool Near(gfx::Pixel a, gfx::Pixel b, int tolerance) {
  for (int shift : {0, 8, 16, 24}) {
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) >
        tolerance) {
      return false;
    }
  }
  return true;
}

void CheckFile(const SuiteFile& f) {
  // An empty read counts as a missing file, and the ASSERT stops the check there.
  const fixtures::Bytes bytes = fixtures::ReadFile(kSuite + f.name);
  ASSERT_FALSE(bytes.empty()) << "missing " << f.name;
  sys::Result<Picture> picture = Decode(bytes);
  // For a rejected file only the failure is checked; nothing else about the result is looked at.
  if (f.outcome == Outcome::Reject) {
    EXPECT_FALSE(picture.Ok());
    return;
  }
  ASSERT_TRUE(picture.Ok()) << picture.Failure().message;
  // The frame count is asserted before frames[0] is indexed.
  ASSERT_EQ(picture.Value().frames.size(), 1u);
  const gfx::Bitmap& bitmap = picture.Value().frames[0].bitmap;
  ASSERT_EQ(bitmap.GetSize(), (gfx::Size{f.width, f.height}));
  // Every pixel is scanned, and any alpha below 255 counts as transparent. So an Opaque entry
  // fails on a single transparent pixel, and a Transparent entry needs at least one.
  bool anyTransparent = false;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) anyTransparent |= gfx::AlphaOf(bitmap.At(x, y)) < 255;
  }
  EXPECT_EQ(anyTransparent, f.alpha == Alpha::Transparent);
  for (const Sample& s : f.samples) {
    // The message prints the decoded pixel in hex, for comparison with the table's hex colours.
    EXPECT_PRED3(Near, bitmap.At(s.x, s.y), s.argb, f.tolerance)
        << "at " << s.x << "," << s.y << " got " << std::hex << bitmap.At(s.x, s.y);
  }
}

// Sample sets are shared by every file below that must decode to the same colours at the same six
// points. Each variant file lists its set by name instead of repeating it.
const std::vector<Sample> kPal8Samples = {{0, 0, 0xFFFF0000},   {126, 63, 0xFF665566},
                                          {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000},
                                          {70, 5, 0xFF332BCC},  {100, 50, 0xFF668066}};
// Two 16-bit sample sets, matching the files that use them.
const std::vector<Sample> kRgb565Samples = {{0, 0, 0xFFFF0000},   {126, 63, 0xFF63617B},
                                            {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000},
                                            {70, 5, 0xFF3130EF},  {100, 50, 0xFF6B6D73}};
const std::vector<Sample> kRgb555Samples = {{0, 0, 0xFFFF0000},   {126, 63, 0xFF63637B},
                                            {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000},
                                            {70, 5, 0xFF3131EF},  {100, 50, 0xFF6B6B73}};
// Also used by the 32-bit files, whose expected colours are the same as the 24-bit ones.
const std::vector<Sample> kRgb24Samples = {{0, 0, 0xFFFF0000},   {126, 63, 0xFF60607E},
                                           {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000},
                                           {70, 5, 0xFF3131EB},  {100, 50, 0xFF6D6D71}};
// Only four points. At (28, 30) a pixel with zero alpha is expected, so these files are checked as
// Transparent.
const std::vector<Sample> kRgba32Samples = {
    {0, 0, 0xFFFF0000}, {126, 63, 0xFF60607E}, {28, 30, 0x0000FF00}, {25, 30, 0xFF000000}};

// Reference colours read with an independent decoder (ImageMagick) at the top-left and
// bottom-right corners, inside and at the outline of the letter B, and in two colour bands.
const SuiteFile kGood[] = {
    {"g/pal1.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFFFFFF}, {126, 63, 0xFF000000}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}}},
    {"g/pal1bg.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF40FF40}, {126, 63, 0xFF4040FF}, {28, 30, 0xFF40FF40}, {25, 30, 0xFF4040FF}}},
    {"g/pal1wb.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFFFFFF}, {126, 63, 0xFF000000}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}}},
    {"g/pal4.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {28, 30, 0xFFFFFFFF}, {70, 5, 0xFF0000FF}, {100, 50, 0xFF008000}}},
    {"g/pal4gs.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF8B8B8B}, {126, 63, 0xFF5D5D5D}, {28, 30, 0xFFFFFFFF}, {70, 5, 0xFF464646}}},
    {"g/pal4rle.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {28, 30, 0xFFFFFFFF}, {70, 5, 0xFF0000FF}, {100, 50, 0xFF008000}}},
    {"g/pal8-0.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8os2.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8rle.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8topdown.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8v4.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8v5.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"g/pal8gs.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF808080}, {126, 63, 0xFF636363}, {28, 30, 0xFFFFFFFF}, {70, 5, 0xFF535353}}},
    {"g/pal8nonsquare.bmp",
     Outcome::Decode,
     127,
     32,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {126, 31, 0xFF665566}, {28, 15, 0xFFFFFFFF}, {25, 15, 0xFF000000}}},
    {"g/pal8w124.bmp",
     Outcome::Decode,
     124,
     61,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {123, 60, 0xFF335566}, {28, 28, 0xFFFFFFFF}, {100, 47, 0xFF665566}}},
    {"g/pal8w125.bmp",
     Outcome::Decode,
     125,
     62,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {124, 61, 0xFF665566}, {28, 29, 0xFFFFFFFF}, {100, 48, 0xFF998099}}},
    {"g/pal8w126.bmp",
     Outcome::Decode,
     126,
     63,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {125, 62, 0xFF335566}, {28, 29, 0xFFFFFFFF}, {100, 49, 0xFF665566}}},
    {"g/rgb16-565.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb565Samples},
    {"g/rgb16-565pal.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb565Samples},
    {"g/rgb16.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb555Samples},
    {"g/rgb16bfdef.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb555Samples},
    {"g/rgb24.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"g/rgb24pal.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"g/rgb32.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"g/rgb32bf.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"g/rgb32bfdef.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
};

// Our outcome for every questionable file, with the reasons in bmpsuite_q.md. The letters of
// the alpha files are fully transparent; run-length files leave skipped pixels transparent.
const SuiteFile kQuestionable[] = {
    {"q/pal1huffmsb.bmp", Outcome::Reject},
    {"q/pal1p1.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF4040FF}, {28, 30, 0xFF4040FF}, {126, 63, 0xFF4040FF}}},
    {"q/pal2.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFAAAAAA}, {126, 63, 0xFF555555}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}}},
    {"q/pal2color.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF0000FF}, {126, 63, 0xFFFF0000}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}}},
    {"q/pal4rlecut.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0x00000000}, {25, 30, 0xFF000000}, {70, 5, 0xFF0000FF}, {100, 50, 0xFF008000}}},
    {"q/pal4rletrns.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0xFFFF0000}, {28, 30, 0x00000000}, {25, 30, 0xFF000000}, {70, 5, 0xFF0000FF}}},
    {"q/pal8offs.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2-hs.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2-sz.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2sp.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2v2-16.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2v2-40sz.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2v2-sz.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8os2v2.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8oversizepal.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kPal8Samples},
    {"q/pal8rlecut.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0x00000000}, {25, 30, 0xFF000000}, {70, 5, 0xFF332BCC}, {100, 50, 0xFF668066}}},
    {"q/pal8rletrns.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0xFFFF0000}, {28, 30, 0x00000000}, {25, 30, 0xFF000000}, {70, 5, 0xFF332BCC}}},
    // Tiny and wide channels are scaled: white stays white.
    {"q/rgb16-231.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}, {70, 5, 0xFF0024FF}}},
    {"q/rgb16-3103.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {28, 30, 0xFFFFFFFF}, {25, 30, 0xFF000000}, {70, 5, 0xFF2431DB}}},
    {"q/rgb16faketrns.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb555Samples},
    {"q/rgb24jpeg.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples, 12},
    {"q/rgb24largepal.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb24lprof.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb24png.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb24prof.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    // No colour management: red and green stay swapped.
    {"q/rgb24prof2.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFF00FF00}, {28, 30, 0xFFFFFFFF}, {70, 5, 0xFF3131EB}}},
    {"q/rgb24rle24.bmp", Outcome::Reject},
    {"q/rgb32-111110.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb32-7187.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples, 2},
    {"q/rgb32-xbgr.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb32fakealpha.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgb32h52.bmp", Outcome::Decode, 127, 64, Alpha::Opaque, kRgb24Samples},
    {"q/rgba16-1924.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0xFFFF0000}, {28, 30, 0x0000FF00}, {25, 30, 0xFF000000}}},
    {"q/rgba16-4444.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0xFFFF0000}, {28, 30, 0x0000FF00}, {70, 5, 0xFF3333EE}}},
    {"q/rgba16-5551.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Transparent,
     {{0, 0, 0xFFFF0000}, {28, 30, 0x00FFFFFF}, {70, 5, 0xFF3131EF}}},
    {"q/rgba32-1.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples},
    {"q/rgba32-1010102.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples},
    {"q/rgba32-2.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples},
    {"q/rgba32-61754.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples, 3},
    {"q/rgba32-81284.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples, 1},
    {"q/rgba32abf.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples},
    {"q/rgba32h56.bmp", Outcome::Decode, 127, 64, Alpha::Transparent, kRgba32Samples},
    {"q/rgba64.bmp", Outcome::Reject},
};

// EXPECTED.md's "reject" rows give no picture; its "either" rows decode (clipping broken
// run-length data, mapping palette indices beyond the palette to black).
const SuiteFile kBad[] = {
    {"b/badbitcount.bmp", Outcome::Reject},
    {"b/badbitssize.bmp", Outcome::Decode, 127, 64},
    {"b/baddens1.bmp", Outcome::Decode, 127, 64},
    {"b/baddens2.bmp", Outcome::Decode, 127, 64},
    {"b/badfilesize.bmp", Outcome::Decode, 127, 64},
    {"b/badheadersize.bmp", Outcome::Reject},
    {"b/badpalettesize.bmp", Outcome::Reject},
    {"b/badplanes.bmp", Outcome::Reject},
    {"b/badrle.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badrle4.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badrle4bis.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badrle4ter.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badrlebis.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badrleter.bmp", Outcome::Decode, 127, 64, Alpha::Transparent},
    {"b/badwidth.bmp", Outcome::Reject},
    {"b/pal8badindex.bmp", Outcome::Decode, 127, 64, Alpha::Opaque},
    {"b/reallybig.bmp", Outcome::Reject},
    {"b/rgb16-880.bmp",
     Outcome::Decode,
     127,
     64,
     Alpha::Opaque,
     {{0, 0, 0xFFFF0000}, {28, 30, 0xFFFFFF00}}},
    {"b/rletopdown.bmp", Outcome::Reject},
    {"b/shortfile.bmp", Outcome::Reject},
};

// Three separate fixtures, so the good, questionable and bad files are reported as separate
// parameterised suites.
class GoodBmpTest : public testing::TestWithParam<SuiteFile> {};
class QuestionableBmpTest : public testing::TestWithParam<SuiteFile> {};
class BadBmpTest : public testing::TestWithParam<SuiteFile> {};

// Each suite runs the same CheckFile; only the table that feeds it differs.
TEST_P(GoodBmpTest, DecodesToItsSizeAndColours) {
  CheckFile(GetParam());
}
TEST_P(QuestionableBmpTest, GetsTheChosenOutcome) {
  CheckFile(GetParam());
}
TEST_P(BadBmpTest, IsHandledAsExpected) {
  CheckFile(GetParam());
}

// "q/pal8os2-hs.bmp" runs as "pal8os2_hs".
std::string CaseName(const testing::TestParamInfo<SuiteFile>& info) {
  // Drops the two-character folder prefix such as "q/". It then cuts at the first dot; when there
  // is no dot, find gives npos and the whole name is kept.
  std::string name = std::string(info.param.name).substr(2);
  name = name.substr(0, name.find('.'));
  // gtest case names may hold only letters, digits and underscores, so every other character
  // becomes an underscore.
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Every table entry becomes its own case, named by CaseName from its file name.
INSTANTIATE_TEST_SUITE_P(Suite, GoodBmpTest, testing::ValuesIn(kGood), CaseName);
INSTANTIATE_TEST_SUITE_P(Suite, QuestionableBmpTest, testing::ValuesIn(kQuestionable), CaseName);
INSTANTIATE_TEST_SUITE_P(Suite, BadBmpTest, testing::ValuesIn(kBad), CaseName);

TEST(BmpSuiteTest, EveryFileOfTheSuiteIsInATable) {
  // Holds every name from the three tables, with the folder prefix, as the lookup set for the
  // directory scan.
  std::set<std::string> listed;
  for (std::span<const SuiteFile> table :
       {std::span<const SuiteFile>(kGood), std::span<const SuiteFile>(kQuestionable),
        std::span<const SuiteFile>(kBad)}) {
    for (const SuiteFile& f : table) listed.insert(f.name);
  }
  int files = 0;
  for (const char* folder : {"g", "q", "b"}) {
    // directory_iterator throws if a folder is missing, which gtest reports as a failure of this
    // test. A table entry with no file behind it is caught instead by CheckFile's missing-file
    // assert.
    for (const auto& entry : std::filesystem::directory_iterator(kSuite + folder)) {
      EXPECT_TRUE(listed.count(std::string(folder) + "/" + entry.path().filename().string()))
          << entry.path();
      ++files;
    }
  }
  // The three folders together must hold exactly 90 entries.
  EXPECT_EQ(files, 90);
}

TEST(BmpSuiteTest, BadPaletteIndicesAreBlack) {
  // pal8badindex has 101 palette entries and indices up to 252: nothing is read past the
  // palette, and the missing colours are opaque black.
  sys::Result<Picture> picture = Decode(fixtures::ReadFile(kSuite + "b/pal8badindex.bmp"));
  ASSERT_TRUE(picture.Ok());
  // The good 8-bit file is the reference: every pixel that differs from it must be opaque black.
  sys::Result<Picture> reference = Decode(fixtures::ReadFile(kSuite + "g/pal8.bmp"));
  ASSERT_TRUE(reference.Ok());
  const gfx::Bitmap& good = reference.Value().frames[0].bitmap;
  const gfx::Bitmap& bad = picture.Value().frames[0].bitmap;
  int black = 0;
  for (int y = 0; y < bad.Height(); ++y) {
    for (int x = 0; x < bad.Width(); ++x) {
      if (bad.At(x, y) != good.At(x, y)) {
        EXPECT_EQ(bad.At(x, y), 0xFF000000u) << x << "," << y;
        ++black;
      }
    }
  }
  // At least one pixel must differ, so the check fails if no bad index changed the picture.
  EXPECT_GT(black, 0);
}

}  // namespace
}  // namespace rh::image
