// The input is a settings file; it is read back through the file service, as the show does.
// The first line, when it holds "/", also names one more section/key pair to look up.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sys/settings.h"

namespace {

// A plain buffer, so that it is still there when the routine that removes the file runs.
char filePath[64];

void RemoveFile() {
  unlink(filePath);
}

void Check(const std::string& section, const std::string& key) {
  std::string value = rh::sys::ReadSettingsItem(filePath, section, key, "default");
  if (value.size() >= rh::sys::kSettingsBufferSize) std::abort();
  if (value.find('\0') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::snprintf(filePath, sizeof filePath, "/tmp/roseheart-settings-fuzz-%d", getpid());
  std::atexit(RemoveFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  std::ofstream(filePath, std::ios::binary | std::ios::trunc) << content;

  Check("Love", "Name");
  Check("Delay", "Painting");
  std::string firstLine = content.substr(0, content.find('\n'));
  std::size_t slash = firstLine.find('/');
  if (slash != std::string::npos) Check(firstLine.substr(0, slash), firstLine.substr(slash + 1));
  return 0;
}
