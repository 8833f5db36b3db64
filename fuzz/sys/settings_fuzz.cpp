// The input is a settings file; it is read back through the file service, as the show does.
// The first line, when it holds "/", also names one more section/key pair to look up.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/sys/settings.h"

namespace {

const std::string& FilePath() {
  static const std::string path = "/tmp/roseheart-settings-fuzz-" + std::to_string(getpid());
  return path;
}

void Check(const std::string& section, const std::string& key) {
  std::string value = rh::sys::ReadSettingsItem(FilePath(), section, key, "default");
  if (value.size() >= rh::sys::kSettingsBufferSize) std::abort();
  if (value.find('\0') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string content(reinterpret_cast<const char*>(data), size);
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << content;

  Check("Love", "Name");
  Check("Delay", "Painting");
  std::string firstLine = content.substr(0, content.find('\n'));
  std::size_t slash = firstLine.find('/');
  if (slash != std::string::npos) Check(firstLine.substr(0, slash), firstLine.substr(slash + 1));
  return 0;
}
