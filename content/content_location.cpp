#include "content/content_location.h"

#include <sys/stat.h>

#include <cstdio>

#include "content/content_files.h"
#include "content/content_folder.h"
#include "platform/sys/file_read.h"
#include "platform/sys/run_directory.h"

namespace roseheart {
namespace {

// `path` as it is on disk, its last components matched without regard to letter case, as the
// show reads it, and whether that is a folder.
ContentLocation Located(const std::string& path) {
  const std::string resolved = rh::sys::ResolvePath(path);
  struct stat info;
  return {resolved, stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)};
}

}  // namespace

ContentLocation LocateContent(const std::string& argv0,
                              const std::optional<std::string>& argument) {
  if (argument) return Located(*argument);
  const std::string started = rh::sys::StartDirectory(argv0);
  if (!started.empty()) {
    // Without the leading backslash of the show's own name for it.
    ContentLocation besideStart = Located(started + "/" + (kContentFolder + 1));
    if (besideStart.exists) return besideStart;
  }
  return Located(ContentPath(kContentFolder));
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
