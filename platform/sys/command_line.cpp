#include "platform/sys/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <mutex>

namespace rh::sys {
namespace {

// What getopt_long returns for the first long option; below it, the letters.
constexpr int kFirstLongOption = 256;

// getopt_long keeps its place in globals: one parse at a time.
std::mutex getoptMutex;

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// The option that getopt_long has just turned down: `optopt`, which is a letter, the return of a
// long option, or 0 for a long name that is unknown or ambiguous, read in `word`.
std::string TurnedDown(int optopt, const std::string& word, std::span<const ProgramOption> options) {
  if (optopt >= kFirstLongOption) {
    return "--" + std::string(options[static_cast<std::size_t>(optopt - kFirstLongOption)].name);
  }
  if (optopt != 0) return std::string("-") + static_cast<char>(optopt);
  return word.substr(0, word.find('='));
}

}  // namespace

Result<CommandLine> ParseCommandLine(std::span<const std::string> arguments,
                                     std::span<const ProgramOption> options) {
  // getopt_long reorders what it is given: it works on a copy, behind a stand-in program name.
  std::vector<std::string> words{"program"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // A leading ':' tells a missing value from an unknown option. A long option returns its
  // place in the table after the range of letters; the returns must differ, or getopt_long
  // would take a shortened name shared by two options for the first of them.
  std::string letters = ":";
  std::vector<option> table;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const ProgramOption& known = options[i];
    table.push_back({known.name, known.takesValue ? required_argument : no_argument, nullptr,
                     kFirstLongOption + static_cast<int>(i)});
    if (known.letter != 0) letters += std::string(1, known.letter) + (known.takesValue ? ":" : "");
  }
  table.push_back({nullptr, 0, nullptr, 0});

  std::lock_guard lock(getoptMutex);
  optind = 0;  // glibc: start afresh, as for a new program
  opterr = 0;  // the messages are ours
  CommandLine found;
  const int count = static_cast<int>(argv.size()) - 1;
  for (;;) {
    const int got = getopt_long(count, argv.data(), letters.c_str(), table.data(), nullptr);
    if (got == -1) break;
    if (got == ':' || got == '?') {
      // The word that getopt_long has just read; a letter inside a cluster such as -ab is
      // named by itself.
      const std::string word = optind > 0 && optind <= count ? argv[optind - 1] : "";
      const std::string name = TurnedDown(optopt, word, options);
      if (got == ':') return Error{"option " + Quoted(name) + " needs a value"};
      if (optopt >= kFirstLongOption) return Error{Quoted(name) + " takes no value"};
      // getopt_long does not say which: a name that begins two options' names is ambiguous.
      std::size_t begun = 0;
      for (const ProgramOption& known : options) {
        if (name.starts_with("--") && std::string(known.name).starts_with(name.substr(2))) ++begun;
      }
      return Error{(begun > 1 ? "ambiguous option " : "unknown option ") + Quoted(name)};
    }
    std::size_t index = static_cast<std::size_t>(got - kFirstLongOption);
    if (got < kFirstLongOption) {
      for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].letter == got) index = i;
      }
    }
    found.options.emplace_back(index, optarg != nullptr ? optarg : "");
  }
  for (int i = optind; i < count; ++i) found.operands.emplace_back(argv[i]);
  return found;
}

std::string VersionLine(const std::string& program) {
  return program + " (Roseheart) " + ROSEHEART_VERSION;
}

int PrintHelp(const char* text) {
  return std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}

int PrintVersion(const std::string& program) {
  return PrintHelp((VersionLine(program) + "\n").c_str());
}

int UsageError(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  return kUsageError;
}

}  // namespace rh::sys
