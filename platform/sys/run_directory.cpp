#include "platform/sys/run_directory.h"

#include <unistd.h>

#include <mutex>
#include <optional>

namespace rh::sys {
namespace {

std::mutex overrideMutex;
std::optional<std::string> overrideFolder;

std::string WithoutTrailingSeparators(std::string folder) {
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

std::string ProgramFileFolder() {
  std::string path(4096, '\0');
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string RunDirectory() {
  {
    std::lock_guard lock(overrideMutex);
    if (overrideFolder) return *overrideFolder;
  }
  return ProgramFileFolder();
}

void OverrideRunDirectory(std::string folder) {
  std::lock_guard lock(overrideMutex);
  overrideFolder = WithoutTrailingSeparators(std::move(folder));
}

}  // namespace rh::sys
