// The whole proof sheet of the sample show at 1920x1080, all 30 boxes included: one run of the
// show on the virtual clock, its pictures written as PNG files, the check's warnings and the
// page. It should take well under 10 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/preview/proof_sheet.h"

namespace roseheart::preview {
namespace {

void BM_ProofSheetOfTheSample(benchmark::State& state) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "roseheart-proof-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  PreviewOptions options;
  options.contentFolder = std::string(ROSEHEART_SOURCE_DIR) + "/sample/Default";
  options.screen = {1920, 1080};
  options.proofFolder = folder + "/proof";
  for (auto _ : state) {
    rh::sys::Result<PreviewOutcome> outcome = MakeProofSheet(options);
    if (!outcome || !outcome.Value().unwritten.empty()) {
      state.SkipWithError("the sheet was not written");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProofSheetOfTheSample)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace roseheart::preview
