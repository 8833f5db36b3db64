#include "content/content_location.h"

#include <sys/stat.h>

#include <cstdio>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"

namespace roseheart {
namespace {

// `folder` as it is on disk, its last components matched without regard to letter case, as the
// show reads it; empty when it is not a folder.
std::string ExistingFolder(const std::string& folder) {
  const std::string resolved = rh::sys::ResolvePath(folder);
  struct stat info;
  return stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? resolved : std::string();
}

}  // namespace

ContentLocation LocateContent(const std::string& argv0,
                              const std::optional<std::string>& argument) {
  if (argument) {
    const std::string found = ExistingFolder(*argument);
    return {found.empty() ? rh::sys::ResolvePath(*argument) : found, !found.empty()};
  }
  const std::string name = kContentFolder + 1;  // without the leading backslash
  const std::string started = rh::sys::StartDirectory(argv0);
  if (!started.empty()) {
    const std::string found = ExistingFolder(started + "/" + name);
    if (!found.empty()) return {found, true};
  }
  const std::string beside = rh::sys::ResolvePath(ContentPath(kContentFolder));
  const std::string found = ExistingFolder(beside);
  return {found.empty() ? beside : found, !found.empty()};
}

void ShowContentFrom(const std::string& folder) {
  rh::sys::RedirectFolder(folder.empty() ? std::string() : ContentPath(kContentFolder), folder);
}

ContentLocation FindContent(const std::string& program, const char* argv0,
                            const std::optional<std::string>& argument) {
  ContentLocation content = LocateContent(argv0 != nullptr ? argv0 : program, argument);
  if (!content.exists) {
    std::fprintf(stderr, "%s: no content folder %s (give one: %s FOLDER)\n", program.c_str(),
                 content.folder.c_str(), program.c_str());
  }
  return content;
}

}  // namespace roseheart
