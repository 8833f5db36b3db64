#include "app/show_runner.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/program_main.h"
#include "app/show_state.h"
#include "platform/audio/null_music_player.h"
#include "platform/gui/runtime.h"
#include "platform/sys/run_directory.h"

namespace roseheart {
namespace {

namespace fs = std::filesystem;

// The show reads "\Default\..." below its run directory. A folder of any name is shown by
// pointing the run directory at a fresh folder whose Default is a link to it.
class ContentStage {
 public:
  explicit ContentStage(const std::string& contentFolder) : previous_(rh::sys::RunDirectory()) {
    if (contentFolder.empty()) return;
    std::error_code error;
    const fs::path target = fs::absolute(contentFolder, error);
    std::string pattern = (fs::temp_directory_path(error) / "roseheart-stage-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    stage_ = pattern;
    fs::create_directory_symlink(target, stage_ / "Default", error);
    rh::sys::OverrideRunDirectory(stage_.string());
  }
  ~ContentStage() {
    rh::sys::OverrideRunDirectory(previous_);
    if (stage_.empty()) return;
    std::error_code error;
    fs::remove(stage_ / "Default", error);  // the link only, never what it points to
    fs::remove(stage_, error);
  }
  ContentStage(const ContentStage&) = delete;
  ContentStage& operator=(const ContentStage&) = delete;

 private:
  std::string previous_;
  fs::path stage_;
};

}  // namespace

std::string PathInContentFolder(const std::string& path, const std::string& contentFolder) {
  const std::string standIn = rh::sys::RunDirectory() + "/Default/";
  if (!path.starts_with(standIn)) return path;
  return (fs::path(contentFolder) / path.substr(standIn.size())).string();
}

int RunShowHeadless(const HeadlessShowOptions& options) {
  return RunProgramHeadless(options, ProgramMain);
}

int RunProgramHeadless(const HeadlessShowOptions& options, int (*programMain)()) {
  ContentStage stage(options.contentFolder);
  // A new run starts from the state a new process would have.
  TheShowState().flickerStop = 0;
  TheShowState().flickerWorker = {};
  TheShowState().currentRose = {};
  rh::gui::SetObserver(options.observer);
  const int result = rh::gui::RunProgram(
      [&options] {
        auto backend = std::make_unique<rh::backend::HeadlessBackend>(options.screen);
        backend->SetTimeLimit(options.until);
        // A highlight with no delay steps as fast as it can; on the virtual clock each of its
        // steps then takes a millisecond, so that time, and the person's input, can move on.
        backend->GetVirtualClock().SetShortestSleep(1);
        for (const auto& [at, input] : options.inputs) backend->Schedule(at, input);
        if (options.prepare) options.prepare(*backend);
        return rh::gui::Platform{std::move(backend),
                                 std::make_unique<rh::audio::NullMusicPlayer>()};
      },
      programMain);
  rh::gui::SetObserver(nullptr);
  return result;
}

}  // namespace roseheart
