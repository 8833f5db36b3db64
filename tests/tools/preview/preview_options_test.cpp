// The command line: what each option sets, the one line said about a wrong one, and the shot
// times the options make.
#include "tools/preview/preview_options.h"

#include <gtest/gtest.h>

namespace roseheart::preview {
namespace {

using rh::sys::Millis;

// Takes the vector by value so that tests can pass brace lists.
rh::sys::Result<PreviewOptions> Parse(std::vector<std::string> arguments) {
  return ParsePreviewOptions(arguments);
}

// With no arguments the screen is 1920x1080, until is 120000 ms and no shots are taken.
TEST(PreviewOptionsTest, DefaultsWithoutArguments) {
  const auto options = Parse({});
  ASSERT_TRUE(options);
  EXPECT_EQ(options.Value().contentFolder, "");
  EXPECT_EQ(options.Value().screen, (rh::gfx::Size{1920, 1080}));
  EXPECT_EQ(options.Value().until, 120000);
  EXPECT_EQ(options.Value().inputFile, "");
  EXPECT_TRUE(ShotTimes(options.Value()).empty());
  EXPECT_EQ(options.Value().logFile, "");
  EXPECT_FALSE(options.Value().help);
}

// Values are accepted either as the next argument or after "=". The shot-at times are kept as
// given, unsorted.
TEST(PreviewOptionsTest, EveryOptionWithItsValueApartOrAfterAnEqualsSign) {
  const auto options =
      Parse({"--content", "show dir", "--screen=1365x768", "--input", "in.txt", "--until=30000",
             "--shot-at", "0,2500,100", "--shot-every=1000", "--shots", "out", "--log=run.json"});
  ASSERT_TRUE(options) << options.Failure().message;
  const PreviewOptions& o = options.Value();
  EXPECT_EQ(o.contentFolder, "show dir");
  EXPECT_EQ(o.screen, (rh::gfx::Size{1365, 768}));
  EXPECT_EQ(o.inputFile, "in.txt");
  EXPECT_EQ(o.until, 30000);
  EXPECT_EQ(o.shotAt, (std::vector<Millis>{0, 2500, 100}));
  EXPECT_EQ(o.shotEvery, 1000);
  EXPECT_EQ(o.shotsFolder, "out");
  EXPECT_EQ(o.logFile, "run.json");
  // --help is still reported when it follows other options.
  EXPECT_TRUE(Parse({"--until", "5", "--help"}).Value().help);
  EXPECT_TRUE(Parse({"-h"}).Value().help);
  EXPECT_TRUE(Parse({"--version"}).Value().version);
  // A bare argument is taken as the content folder.
  EXPECT_EQ(Parse({"--until=5", "show dir"}).Value().contentFolder, "show dir");
  // --proof may be combined with --screen and a bare folder.
  const auto proof = Parse({"--proof", "sheet", "--screen", "1024x768", "show dir"});
  ASSERT_TRUE(proof) << proof.Failure().message;
  EXPECT_EQ(proof.Value().proofFolder, "sheet");
  EXPECT_EQ(proof.Value().contentFolder, "show dir");
}

// ShotTimes merges the shot-at times with the multiples of shotEvery up to until inclusive, then
// sorts them and drops duplicates and times past until. Here 1000, 2000 and 3000 join 0, 700, 2000
// and 3500, while 3501 is dropped. shotEvery never gives 0, so until 999 with no shot-at times
// gives nothing.
TEST(PreviewOptionsTest, ShotTimesMergeBothKindsUpToUntil) {
  PreviewOptions options;
  options.until = 3500;
  options.shotAt = {2000, 3500, 3501, 0, 700, 2000};
  options.shotEvery = 1000;
  EXPECT_EQ(ShotTimes(options), (std::vector<Millis>{0, 700, 1000, 2000, 3000, 3500}));
  options.shotAt.clear();
  options.until = 999;
  EXPECT_TRUE(ShotTimes(options).empty());
}

TEST(PreviewOptionsTest, WrongArgumentsGiveOneLineSayingWhatWasExpected) {
  const std::string proofAlone =
      "--proof makes its own input, shots and log: it takes only --content and --screen (see "
      "--help)";
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The rules these rows pin down: until is at most 86400000 and is given once; screen sides run
  // from 1 to 8192 with a lowercase x; shot-at has no empty items; shot-every is at least 1. Shots
  // need both a folder and a time option. Every 10 ms up to the default 120000 makes 12000 shots,
  // over the 10000 limit. --proof allows only --content and --screen.
  const Case cases[] = {
      {{"--speed", "2"}, "unknown option '--speed' (see --help)"},
      {{"--until=5=6"}, "--until: expected milliseconds up to 86400000, found \"5=6\""},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"one", "two"}, "one folder at most, by --content or as an argument (see --help)"},
      {{"--content", "one", "two"},
       "one folder at most, by --content or as an argument (see --help)"},
      {{"--content"}, "option '--content' needs a value (see --help)"},
      {{"--content="}, "--content: expected a folder, found nothing"},
      {{"--screen", "1920"},
       "--screen: expected WxH with sides from 1 to 8192, e.g. 1920x1080, found \"1920\""},
      {{"--screen", "0x768"},
       "--screen: expected WxH with sides from 1 to 8192, e.g. 1920x1080, found \"0x768\""},
      {{"--screen", "8193x768"},
       "--screen: expected WxH with sides from 1 to 8192, e.g. 1920x1080, found \"8193x768\""},
      {{"--screen", "1920X1080"},
       "--screen: expected WxH with sides from 1 to 8192, e.g. 1920x1080, found \"1920X1080\""},
      {{"--until", "-1"}, "--until: expected milliseconds up to 86400000, found \"-1\""},
      {{"--until", "2s"}, "--until: expected milliseconds up to 86400000, found \"2s\""},
      {{"--until", "1", "--until", "2"}, "--until given twice"},
      {{"--shot-at", "1,,2", "--shots", "d"},
       "--shot-at: expected up to 10000 times in milliseconds separated by commas, e.g. "
       "500,2000, found \"1,,2\""},
      {{"--shot-at", "1,", "--shots", "d"},
       "--shot-at: expected up to 10000 times in milliseconds separated by commas, e.g. "
       "500,2000, found \"1,\""},
      {{"--shot-every", "0", "--shots", "d"},
       "--shot-every: expected milliseconds from 1 to 86400000, found \"0\""},
      {{"--shot-every", "1000"}, "--shot-at and --shot-every need --shots DIR"},
      {{"--shot-at", "5"}, "--shot-at and --shot-every need --shots DIR"},
      {{"--shots", "d"}, "--shots needs --shot-at or --shot-every"},
      {{"--shot-every", "10", "--shots", "d"},
       "--shot-every: expected at most 10000 shots up to --until 120000, found 12000"},
      {{"--proof="}, "--proof: expected a folder, found nothing"},
      {{"--proof", "p", "--until", "5"}, proofAlone},
      {{"--log", "l", "--proof", "p"}, proofAlone},
      {{"--proof", "p", "--list-roses"}, proofAlone},
  };
  for (const Case& c : cases) {
    const auto options = Parse(c.arguments);
    ASSERT_FALSE(options) << c.error;
    EXPECT_EQ(options.Failure().message, c.error);
  }
  // Times 0 to 10000 make 10001 entries, one over the limit.
  std::string manyTimes = "0";
  for (int i = 1; i <= 10000; ++i) manyTimes += "," + std::to_string(i);
  EXPECT_FALSE(Parse({"--shot-at", manyTimes, "--shots", "d"}));
}

}  // namespace
}  // namespace roseheart::preview
