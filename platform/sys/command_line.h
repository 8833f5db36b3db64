#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/result.h"

namespace rh::sys {

// The exit status of a program whose command line is wrong.
inline constexpr int kUsageError = 2;

// One option of a program: its long name (without "--"), whether it takes a value, and its
// one-letter form, or 0 for none.
struct ProgramOption {
  const char* name;
  bool takesValue;
  char letter;
};

// What a command line holds: each option found, in order, as its place in the program's table
// with its value (empty for an option without one), and the other arguments, in order.
struct CommandLine {
  std::vector<std::pair<std::size_t, std::string>> options;
  std::vector<std::string> operands;
};

// Reads `arguments`, those after the program's name, by the GNU conventions (getopt_long):
// options and other arguments in any order, "--name=value" or "--name value", a long name
// shortened as long as it stays unambiguous, and "--" ending the options. A failure is one line
// naming the option that is unknown, ambiguous, lacks its value or has one it does not take.
Result<CommandLine> ParseCommandLine(std::span<const std::string> arguments,
                                     std::span<const ProgramOption> options);

// The line that --version prints: "PROGRAM (Roseheart) VERSION".
std::string VersionLine(const std::string& program);

// Print --help's `text` and --version's line on stdout; the exit status: 0, or 1 when stdout
// cannot take them.
int PrintHelp(const char* text);
int PrintVersion(const std::string& program);

// Writes "PROGRAM: MESSAGE" as one line on stderr and returns kUsageError.
int UsageError(const std::string& program, const std::string& message);

}  // namespace rh::sys
