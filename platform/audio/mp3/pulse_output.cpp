#include "platform/audio/mp3/pulse_output.h"

#include <pulse/simple.h>

#include <optional>

#include "platform/audio/mp3/loaded_library.h"

namespace rh::audio {
namespace {

struct PulseLibrary {
  decltype(&pa_simple_new) open = nullptr;
  decltype(&pa_simple_write) write = nullptr;
  decltype(&pa_simple_flush) flush = nullptr;
  decltype(&pa_simple_free) close = nullptr;
};

std::optional<PulseLibrary> Load() {
  void* library = OpenLibrary("libpulse-simple.so.0");
  if (library == nullptr) return std::nullopt;
  PulseLibrary pulse;
  if (!FindFunction(library, "pa_simple_new", pulse.open) ||
      !FindFunction(library, "pa_simple_write", pulse.write) ||
      !FindFunction(library, "pa_simple_flush", pulse.flush) ||
      !FindFunction(library, "pa_simple_free", pulse.close)) {
    return std::nullopt;
  }
  return pulse;
}

const PulseLibrary* Library() {
  static const std::optional<PulseLibrary> library = Load();
  return library ? &*library : nullptr;
}

class PulseOutput final : public SoundOutput {
 public:
  PulseOutput(const PulseLibrary& pulse, pa_simple* stream) : pulse_(pulse), stream_(stream) {}
  ~PulseOutput() override { pulse_.close(stream_); }
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  bool Write(std::span<const std::int16_t> samples) override {
    int error = 0;
    return pulse_.write(stream_, samples.data(), samples.size_bytes(), &error) == 0;
  }

  void Discard() override {
    int error = 0;
    pulse_.flush(stream_, &error);
  }

 private:
  const PulseLibrary& pulse_;
  pa_simple* stream_;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenPulseOutput() {
  const PulseLibrary* pulse = Library();
  if (pulse == nullptr) return nullptr;
  const pa_sample_spec format = {PA_SAMPLE_S16NE, SoundOutput::kRate, SoundOutput::kChannels};
  constexpr std::uint32_t kBytesPerSecond = SoundOutput::kRate * SoundOutput::kChannels * 2;
  constexpr std::uint32_t kServerChooses = static_cast<std::uint32_t>(-1);
  // A second queued, topped up a quarter of a second at a time: the player and the server wake
  // about four times a second. With the server's defaults (many small top-ups, as mpg123 has
  // them) both would work about half as much again (bench/audio/measure.sh). Two seconds would
  // cost a little less CPU, but more shared memory, and a write that waits for room would hold
  // the player's end for about 0.35 s instead of 0.1 s. A stop is heard at once either way,
  // since the queue is flushed then.
  const pa_buffer_attr buffer = {kServerChooses, kBytesPerSecond, kServerChooses,
                                 kBytesPerSecond / 4, kServerChooses};
  int error = 0;
  pa_simple* stream = pulse->open(nullptr, "roseheart", PA_STREAM_PLAYBACK, nullptr, "music",
                                  &format, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<PulseOutput>(*pulse, stream);
}

}  // namespace rh::audio
