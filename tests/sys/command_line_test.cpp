// Command lines by the GNU conventions, and the one line said about a wrong one.
#include "platform/sys/command_line.h"

#include <gtest/gtest.h>

namespace rh::sys {
namespace {

using Found = std::vector<std::pair<std::size_t, std::string>>;
using Words = std::vector<std::string>;

// These are indices into kOptions, in the same order. The parser reports each option it finds as
// such an index paired with its value, so the expected results below name options by position.
enum { kJson, kContent, kShots, kShotAt, kHelp };
// Each entry gives the long name, whether the option takes a value, and its short letter, with 0
// meaning none.
constexpr ProgramOption kOptions[] = {{"json", false, 0},
                                   {"content", true, 'c'},
                                   {"shots", true, 0},
                                   {"shot-at", true, 0},
                                   {"help", false, 'h'}};

TEST(CommandLineTest, OptionsAndOperandsInAnyOrder) {
  struct Case {
    Words arguments;
    Found options;
    Words operands;
  };
  // '--cont' and '--j' are accepted because each begins exactly one long name, and '--content='
  // gives an empty value. After '--', every word is an operand, including '--help' and the lone
  // '-'.
  const Case cases[] = {
      {{}, {}, {}},
      {{"dir", "--json"}, {{kJson, ""}}, {"dir"}},
      {{"--content", "a b", "--content=x=y"}, {{kContent, "a b"}, {kContent, "x=y"}}, {}},
      {{"-c", "d1", "-cd2", "-h"}, {{kContent, "d1"}, {kContent, "d2"}, {kHelp, ""}}, {}},
      {{"--cont=d", "--j", "--shots", "s"}, {{kContent, "d"}, {kJson, ""}, {kShots, "s"}}, {}},
      {{"--content="}, {{kContent, ""}}, {}},
      {{"--json", "--", "--help", "-"}, {{kJson, ""}}, {"--help", "-"}},
  };
  // Each case is parsed separately, and both the options and the operands must match in the order
  // they were written.
  for (const Case& c : cases) {
    const Result<CommandLine> line = ParseCommandLine(c.arguments, kOptions);
    ASSERT_TRUE(line) << line.Failure().message;
    EXPECT_EQ(line.Value().options, c.options);
    EXPECT_EQ(line.Value().operands, c.operands);
  }
}

// '-hx' shows that grouped short letters are checked one by one: h is known, but x is not.
// '--shot' begins both 'shots' and 'shot-at', so it is ambiguous. '--js=yes' shows that the
// message names the full option the prefix stands for.
TEST(CommandLineTest, AWrongOptionIsNamedInOneLine) {
  struct Case {
    Words arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"--speed", "2"}, "unknown option '--speed'"},
      {{"--speed=2"}, "unknown option '--speed'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-x'"},
      {{"--shot"}, "ambiguous option '--shot'"},
      {{"--content"}, "option '--content' needs a value"},
      {{"dir", "-c"}, "option '-c' needs a value"},
      {{"--json=yes"}, "'--json' takes no value"},
      {{"--js=yes"}, "'--json' takes no value"},
  };
  for (const Case& c : cases) {
    const Result<CommandLine> line = ParseCommandLine(c.arguments, kOptions);
    ASSERT_FALSE(line) << c.error;
    EXPECT_EQ(line.Failure().message, c.error);
  }
  // A second parse starts afresh after a failed one.
  EXPECT_TRUE(ParseCommandLine(Words{"--json"}, kOptions));
}

// ROSEHEART_TEST_VERSION is not defined here, so the build has to supply it.
TEST(CommandLineTest, TheVersionLineNamesTheProgramAndTheProjectVersion) {
  EXPECT_EQ(VersionLine("roseheart-check"), std::string("roseheart-check (Roseheart) ") +
                                                ROSEHEART_TEST_VERSION);
}

}  // namespace
}  // namespace rh::sys
