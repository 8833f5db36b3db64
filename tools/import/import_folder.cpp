/*
 * Builds a content folder from a source folder in three stages. MakePlan reads and converts each
 * known source file into memory, WriteFiles puts the results into a new folder beside the
 * destination, and PutInPlace renames that folder into the destination or exchanges it with the
 * existing one. Every conversion is done before anything is written, so a file that cannot be
 * imported ends the run with nothing on disk. Later failures remove the temporary folder. Files
 * missing from the source are reported and left out instead of failing.
 */
#include "tools/import/import_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "content/content_files.h"
#include "platform/sys/file_read.h"
#include "tools/import/picture_import.h"
#include "tools/import/source_text.h"

namespace roseheart::import {
namespace {

namespace fs = std::filesystem;

// One converted file under its content folder name; name points at a name from kItems.
struct OutputFile {
  const char* name;
  rh::sys::Bytes bytes;
};

// What goes into the new folder, and the report of it.
struct Plan {
  std::vector<OutputFile> files;
  std::vector<std::string> report;
};

// The file `name` of `source`, matched without regard to letter case; nothing when missing.
std::optional<std::string> SourceFile(const std::string& source, const char* name) {
  std::string path = rh::sys::ResolvePath(source + "/" + name);
  std::error_code error;
  // A folder of that name, or an error while asking about it, counts as missing as well.
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::string Count(int count, const std::string& noun) {
  // Count(1, "line") gives "1 line"; Count(0, "line") gives "0 lines".
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

rh::sys::Result<ImportedFile> ImportText(const std::string& path, const char* name,
                                         const ImportOptions& options) {
  rh::sys::Result<SourceText> source = DecodeSourceText(rh::sys::ReadFile(path));
  if (!source) return rh::sys::Error{std::string(name) + ": " + source.Failure().message};
  rh::sys::Result<ShowText> text = EncodeShowText(source.Value().text, name, options.replace);
  if (!text) return text.Failure();
  const ShowText& shown = text.Value();
  // The action joins the encoding found by the decoder, the line ends found by the encoder and the
  // line count.
  std::string action = source.Value().encoding + " with " + shown.lineEnds +
                       " line ends -> GBK with CR LF, " + Count(shown.lines, "line");
  if (shown.replaced > 0) {
    action +=
        ", " + Count(shown.replaced, "character") + " without a GBK form written as \xe2\x96\xa1";
  }
  return ImportedFile{rh::sys::Bytes(std::vector<std::uint8_t>(shown.gbk.begin(), shown.gbk.end())), action};
}

enum class Kind { Text, Background, Rose, Music };

struct SourceItem {
  const char* name;
  Kind kind;
};

// This order is the order of the report lines and of the files written.
constexpr SourceItem kItems[] = {
    {kSubtitleFile, Kind::Text},   {kMessagesFile, Kind::Text},
    {kConfigFile, Kind::Text},     {kBackgroundFile, Kind::Background},
    {kRoseNormalFile, Kind::Rose}, {kRoseFocusFile, Kind::Rose},
    {kMusicFile, Kind::Music},
};

rh::sys::Result<ImportedFile> ImportItem(const std::string& path, const SourceItem& item,
                                         const ImportOptions& options) {
  switch (item.kind) {
    case Kind::Text:
      return ImportText(path, item.name, options);
    case Kind::Background:
    case Kind::Rose: {
      rh::sys::Result<ImportedFile> picture =
          ImportPicture(rh::sys::ReadFile(path), item.kind == Kind::Rose);
      if (!picture)
        return rh::sys::Error{std::string(item.name) + ": " + picture.Failure().message};
      return picture;
    }
    case Kind::Music:
      break;
  }
  // The music, and any kind the switch does not return for, is kept exactly as read.
  return ImportedFile{rh::sys::ReadFile(path), "copied"};
}

rh::sys::Result<Plan> MakePlan(const std::string& source, const ImportOptions& options) {
  Plan plan;
  for (const SourceItem& item : kItems) {
    std::optional<std::string> path = SourceFile(source, item.name);
    if (!path) {
      plan.report.push_back(std::string(item.name) + ": not in the source folder, not written");
      continue;
    }
    rh::sys::Result<ImportedFile> file = ImportItem(*path, item, options);
    // The first file that fails ends the plan; files converted before it are dropped, not written.
    if (!file) return file.Failure();
    plan.report.push_back(std::string(item.name) + ": " + file.Value().action);
    plan.files.push_back({item.name, std::move(file.Value().bytes)});
  }
  return plan;
}

rh::sys::Result<bool> CheckDestination(const fs::path& source, const fs::path& destination,
                                       bool force) {
  std::error_code error;
  // A destination that does not exist needs no more checks. An error from exists also counts as
  // not existing.
  if (!fs::exists(destination, error)) return true;
  if (!fs::is_directory(destination, error)) {
    return rh::sys::Error{destination.string() + " exists and is not a folder"};
  }
  // Without this check, a --force import would exchange the source out of its place and then
  // remove it as the old folder.
  if (fs::equivalent(source, destination, error)) {
    return rh::sys::Error{"the destination is the source folder itself"};
  }
  // An empty folder is replaced even without --force.
  if (!force && !fs::is_empty(destination, error)) {
    return rh::sys::Error{destination.string() +
                          " is not empty: give --force to replace it with the imported folder"};
  }
  return true;
}

// A new folder beside `destination`, with the permissions a folder made by mkdir would have.
rh::sys::Result<fs::path> MakeTemporaryFolder(const fs::path& destination) {
  fs::path parent = destination.parent_path();
  // A bare name such as "Default" has no parent, so the temporary folder goes in the working
  // directory.
  if (parent.empty()) parent = ".";
  std::string pattern =
      (parent / ("." + destination.filename().string() + ".import-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return rh::sys::Error{"cannot make a folder in " + parent.string() + ": " +
                          std::strerror(errno)};
  }
  // umask can only be read by setting it, so it is set to 0 and put back at once. mkdtemp made the
  // folder for its owner alone.
  const mode_t mask = umask(0);
  umask(mask);
  chmod(pattern.c_str(), 0777 & ~mask);
  return fs::path(pattern);
}

bool WriteFiles(const fs::path& folder, const std::vector<OutputFile>& files) {
  for (const OutputFile& file : files) {
    // Each file is created or truncated. The stream's state after close tells whether the open,
    // the write or the close failed.
    std::ofstream out(folder / file.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    out.close();
    // Checking after close also catches data that failed only when it was flushed.
    if (!out) return false;
  }
  return true;
}

// Puts the complete `made` folder in the place of `destination`. An existing destination is
// exchanged with it in one step, so that at every moment one whole folder stands there, and the
// old one is then removed.
rh::sys::Result<bool> PutInPlace(const fs::path& made, const fs::path& destination) {
  std::error_code error;
  if (!fs::exists(destination, error)) {
    if (rename(made.c_str(), destination.c_str()) != 0) {
      return rh::sys::Error{"cannot rename the new folder to " + destination.string() + ": " +
                            std::strerror(errno)};
    }
    return true;
  }
  // RENAME_EXCHANGE swaps both names in one step. Afterwards `made` names the old destination
  // folder.
  if (renameat2(AT_FDCWD, made.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) != 0) {
    return rh::sys::Error{"cannot put the new folder in the place of " + destination.string() +
                          ": " + std::strerror(errno)};
  }
  // An error while removing the old folder is ignored: the new folder is already in place.
  fs::remove_all(made, error);  // now the old folder
  return true;
}

}  // namespace

rh::sys::Result<std::vector<std::string>> ImportFolder(const std::string& source,
                                                       const std::string& destination,
                                                       const ImportOptions& options) {
  std::error_code error;
  if (!fs::is_directory(source, error)) return rh::sys::Error{source + " is not a folder"};
  // "Default/" names the folder Default, not an empty name inside it.
  std::string trimmed = destination;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const fs::path target(trimmed);
  // Checked before any file is read, so a refused destination costs no conversion.
  rh::sys::Result<bool> allowed = CheckDestination(source, target, options.force);
  if (!allowed) return allowed.Failure();

  rh::sys::Result<Plan> plan = MakePlan(source, options);
  if (!plan) return plan.Failure();
  rh::sys::Result<fs::path> made = MakeTemporaryFolder(target);
  if (!made) return made.Failure();
  if (!WriteFiles(made.Value(), plan.Value().files)) {
    // The error from remove_all is ignored; the write failure is what gets reported.
    fs::remove_all(made.Value(), error);
    return rh::sys::Error{"cannot write the files in " + made.Value().string()};
  }
  rh::sys::Result<bool> placed = PutInPlace(made.Value(), target);
  if (!placed) {
    // After a failed rename or exchange, `made` still holds the new files, so it is removed and
    // the destination is left as it was.
    fs::remove_all(made.Value(), error);
    return placed.Failure();
  }
  return std::move(plan.Value().report);
}

}  // namespace roseheart::import
