#include "platform/audio/mp3/alsa_output.h"

#include <alsa/asoundlib.h>

#include <optional>

#include "platform/audio/mp3/loaded_library.h"

namespace rh::audio {
namespace {

struct AlsaLibrary {
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_nonblock) setNonblocking = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) write = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_pcm_prepare) prepare = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
};

void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}

std::optional<AlsaLibrary> Load() {
  void* library = OpenLibrary("libasound.so.2");
  if (library == nullptr) return std::nullopt;
  AlsaLibrary alsa;
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  if (!FindFunction(library, "snd_lib_error_set_handler", setErrorHandler) ||
      !FindFunction(library, "snd_pcm_open", alsa.open) ||
      !FindFunction(library, "snd_pcm_nonblock", alsa.setNonblocking) ||
      !FindFunction(library, "snd_pcm_set_params", alsa.setParams) ||
      !FindFunction(library, "snd_pcm_writei", alsa.write) ||
      !FindFunction(library, "snd_pcm_recover", alsa.recover) ||
      !FindFunction(library, "snd_pcm_drop", alsa.drop) ||
      !FindFunction(library, "snd_pcm_prepare", alsa.prepare) ||
      !FindFunction(library, "snd_pcm_close", alsa.close)) {
    return std::nullopt;
  }
  // Without a sound card ALSA writes its complaints straight to standard error.
  setErrorHandler(IgnoreMessage);
  return alsa;
}

const AlsaLibrary* Library() {
  static const std::optional<AlsaLibrary> library = Load();
  return library ? &*library : nullptr;
}

class AlsaOutput final : public SoundOutput {
 public:
  AlsaOutput(const AlsaLibrary& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
  ~AlsaOutput() override { alsa_.close(pcm_); }
  AlsaOutput(const AlsaOutput&) = delete;
  AlsaOutput& operator=(const AlsaOutput&) = delete;

  bool Write(std::span<const std::int16_t> samples) override {
    const std::int16_t* data = samples.data();
    auto frames = static_cast<snd_pcm_uframes_t>(samples.size() / kChannels);
    while (frames > 0) {
      const snd_pcm_sframes_t written = alsa_.write(pcm_, data, frames);
      if (written < 0) {
        // An underrun or a suspend is mended; anything else means the device is gone.
        if (alsa_.recover(pcm_, static_cast<int>(written), 1) < 0) return false;
        continue;
      }
      data += written * kChannels;
      frames -= static_cast<snd_pcm_uframes_t>(written);
    }
    return true;
  }

  void Discard() override {
    alsa_.drop(pcm_);
    alsa_.prepare(pcm_);
  }

 private:
  const AlsaLibrary& alsa_;
  snd_pcm_t* pcm_;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenAlsaOutput(const char* device) {
  const AlsaLibrary* alsa = Library();
  if (alsa == nullptr) return nullptr;
  snd_pcm_t* pcm = nullptr;
  // Opened without waiting, since a card that another program holds would block the open;
  // written to with waiting.
  if (alsa->open(&pcm, device, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  auto output = std::make_unique<AlsaOutput>(*alsa, pcm);
  // Half a second of buffer, as with the sound server; resampled by ALSA where the card
  // cannot take 44.1 kHz.
  constexpr unsigned kLatencyUs = 500000;
  if (alsa->setNonblocking(pcm, 0) < 0 ||
      alsa->setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                      SoundOutput::kChannels, SoundOutput::kRate, 1, kLatencyUs) < 0) {
    return nullptr;
  }
  return output;
}

}  // namespace rh::audio
