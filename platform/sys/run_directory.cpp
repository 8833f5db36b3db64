/*
 * Finds the folder of the running program. RunDirectory first checks a process-wide override
 * guarded by a mutex, then falls back to the kernel's /proc/self/exe link. StartDirectory works
 * from argv0 instead. It searches PATH for a bare name and makes the result absolute without
 * following links.
 */
#include "platform/sys/run_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
  // A failed readlink (-1) or an empty link gives no folder.
  if (length <= 0) return {};
  path.resize(static_cast<std::size_t>(length));
  std::size_t slash = path.rfind('/');
  // A program at /prog has its slash at 0 and gives the empty text.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The file that a shell would run for `name`, a command without '/': the first match on PATH,
// whose empty entries stand for the current folder.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || name.empty()) return {};
  const std::string folders = path;
  std::size_t start = 0;
  // The <= lets a trailing ':' yield one last, empty entry. PATH "/bin:" tries /bin/name, then
  // ./name.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = end == start ? "." : folders.substr(start, end - start);
    const std::string candidate = folder + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace

std::string StartDirectory(const std::string& argv0) {
  // Any '/' makes argv0 a path already, relative or absolute, so only a bare name is searched on
  // PATH.
  const std::string started = argv0.find('/') == std::string::npos ? FindOnPath(argv0) : argv0;
  if (started.empty()) return {};
  std::error_code error;
  // absolute() joins the current folder without resolving any link on the way.
  const std::filesystem::path path = std::filesystem::absolute(started, error);
  if (error) return {};
  return WithoutTrailingSeparators(path.parent_path().lexically_normal().string());
}

std::string RunDirectory() {
  {
    std::lock_guard lock(overrideMutex);
    // The lock covers only the override read, and the /proc lookup runs without it.
    if (overrideFolder) return *overrideFolder;
  }
  return ProgramFileFolder();
}

void OverrideRunDirectory(std::string folder) {
  std::lock_guard lock(overrideMutex);
  // "/" is stored as the empty text, the same form a program in the root folder gives.
  overrideFolder = WithoutTrailingSeparators(std::move(folder));
}

}  // namespace rh::sys
