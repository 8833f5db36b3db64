#include "app/show_runner.h"

#include <memory>

#include "app/program_main.h"
#include "content/content_location.h"
#include "platform/audio/null_music_player.h"
#include "platform/gui/runtime.h"
#include "state/show_state.h"

namespace roseheart {
namespace {

// The show reads "\Default\..." below its run directory; for the length of a run, that folder
// stands for the one asked for.
class ContentStage {
 public:
  explicit ContentStage(const std::string& contentFolder) { ShowContentFrom(contentFolder); }
  ~ContentStage() { ShowContentFrom(""); }
  ContentStage(const ContentStage&) = delete;
  ContentStage& operator=(const ContentStage&) = delete;
};

}  // namespace

int RunShowHeadless(const HeadlessShowOptions& options) {
  return RunProgramHeadless(options, ProgramMain);
}

int RunProgramHeadless(const HeadlessShowOptions& options, int (*programMain)()) {
  ContentStage stage(options.contentFolder);
  ResetShowStateForNewRun();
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
