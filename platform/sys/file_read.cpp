#include "platform/sys/file_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/sys/huge_pages.h"

namespace rh::sys {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The entry of `folder` whose name equals `name` without regard to ASCII case; of several such
// entries the smallest name, so the choice does not depend on the order of the folder listing.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    if (EqualIgnoringAsciiCase(name, entry->d_name) && (found.empty() || entry->d_name < found)) {
      found = entry->d_name;
    }
  }
  closedir(dir);
  return found;
}

std::string WithForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::mutex redirectMutex;
std::string redirectedAlias;
std::string redirectedFolder;

// `path` with the redirected folder in place of its alias, when it lies in it.
std::string Redirected(std::string path) {
  std::lock_guard lock(redirectMutex);
  if (redirectedAlias.empty() || !path.starts_with(redirectedAlias)) return path;
  const std::string rest = path.substr(redirectedAlias.size());
  if (!rest.empty() && rest.front() != '/') return path;  // "/a/Default2" is not in "/a/Default"
  return redirectedFolder + rest;
}

// The file mapped read-only, or nothing when it cannot be mapped. The mapping stays when the
// descriptor is closed, and leaves with the last copy of the bytes.
std::optional<Bytes> Map(int fd, std::size_t size) {
  void* at = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (at == MAP_FAILED) return std::nullopt;
  std::shared_ptr<const void> keeper(at,
                                     [size](const void* p) { munmap(const_cast<void*>(p), size); });
  return Bytes::Mapping(std::move(keeper), static_cast<const std::uint8_t*>(at), size);
}

std::vector<std::uint8_t> ReadAll(int fd, off_t sizeHint) {
  // The size is only a hint: a file may change while it is read, /proc files claim 0, and a
  // sparse file may claim far more than it would be sensible to reserve up front.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(std::min<off_t>(sizeHint, kMapFrom)));
  AdviseHugePages(bytes.data(), bytes.capacity());
  std::uint8_t chunk[65536];
  for (;;) {
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace

void RedirectFolder(const std::string& alias, const std::string& folder) {
  std::lock_guard lock(redirectMutex);
  redirectedAlias = WithForwardSlashes(alias);
  redirectedFolder = WithForwardSlashes(folder);
  while (redirectedAlias.size() > 1 && redirectedAlias.back() == '/') redirectedAlias.pop_back();
  while (redirectedFolder.size() > 1 && redirectedFolder.back() == '/') redirectedFolder.pop_back();
}

std::string ResolvePath(const std::string& path) {
  std::string exact = Redirected(WithForwardSlashes(path));
  if (exact.empty() || Exists(exact)) return exact;

  // Walk the components, replacing each missing one by its match in letter case.
  bool absolute = exact.front() == '/';
  std::string resolved = absolute ? "" : ".";
  std::size_t start = 0;
  while (start <= exact.size()) {
    std::size_t end = std::min(exact.find('/', start), exact.size());
    std::string component = exact.substr(start, end - start);
    start = end + 1;
    if (component.empty()) continue;
    resolved += '/';
    if (component != "." && component != ".." && !Exists(resolved + component)) {
      std::string match = FindIgnoringCase(resolved, component);
      if (match.empty()) return exact;
      component = match;
    }
    resolved += component;
  }
  if (!absolute) resolved.erase(0, 2);  // the "./" the walk started from
  return resolved;
}

Bytes ReadFile(const std::string& path) {
  if (path.empty()) return {};
  // Without O_NONBLOCK, opening a named pipe would wait for a writer.
  int fd = open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  Bytes bytes;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    std::optional<Bytes> mapped;
    if (static_cast<std::uint64_t>(info.st_size) >= kMapFrom) {
      mapped = Map(fd, static_cast<std::size_t>(info.st_size));
    }
    bytes = mapped ? std::move(*mapped) : Bytes(ReadAll(fd, info.st_size));
  }
  close(fd);
  return bytes;
}

}  // namespace rh::sys
