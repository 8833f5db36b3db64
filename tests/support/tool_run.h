#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace rh::test {

struct ToolRun {
  int status = -1;     // the exit status, or -1 when the program did not exit by itself
  std::string output;  // what it wrote on standard output
};

// Runs `command` through the shell and collects its standard output.
inline ToolRun RunTool(const std::string& command) {
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace rh::test
