#include "platform/audio/sdl/sdl_music_player.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace rh::audio {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes its complaints straight to standard error. SDL loads ALSA
// itself when it needs it; the handler set here holds for that same library.
void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(IgnoreAlsaMessage);
  // The library stays loaded: the handler must outlive every use of it.
}

// Ends SDL itself with its last part, so that nothing of it outlives the player and the
// backend.
void QuitAudio() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The mixer with its audio device open; nothing without a device.
std::optional<MixerLibrary> OpenDevice() {
  SilenceAlsa();
  std::optional<MixerLibrary> mixer = MixerLibrary::Load();
  if (!mixer) return std::nullopt;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    QuitAudio();
    return std::nullopt;
  }
  mixer->init(MIX_INIT_MP3);
  // 44.1 kHz is what MP3 music nearly always has, so nothing is resampled. A buffer of 0.37 s
  // keeps the mixing thread and the sound server asleep most of the time: 4096 frames cost the
  // player 2.9 and the server 6.3 times as much. Music only starts and stops, where the delay
  // goes unnoticed.
  constexpr int kRate = 44100, kChannels = 2, kBufferFrames = 16384;
  if (mixer->openAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    mixer->quit();
    QuitAudio();
    return std::nullopt;
  }
  return mixer;
}

void CloseDevice(const MixerLibrary& mixer) {
  mixer.closeAudio();
  mixer.quit();
  QuitAudio();
}

}  // namespace

SdlMusicPlayer::~SdlMusicPlayer() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SdlMusicPlayer::Play(const std::string& path, int count) {
  Send({path, count});
}

void SdlMusicPlayer::Stop() {
  Send({});
}

bool SdlMusicPlayer::Playing() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !request_ && !busy_; });
  return mixer_ && mixer_->playingMusic() != 0;
}

void SdlMusicPlayer::Send(Request request) {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) {
    // Nothing plays yet, so stopping needs no device.
    if (request.path.empty()) return;
    try {
      busy_ = true;
      thread_ = std::thread(&SdlMusicPlayer::Run, this);
    } catch (const std::system_error&) {
      busy_ = false;
      return;
    }
  }
  request_ = std::move(request);
  changed_.notify_all();
}

void SdlMusicPlayer::Run() {
  std::optional<MixerLibrary> mixer = OpenDevice();
  MixerLibrary::Music* music = nullptr;
  std::unique_lock lock(mutex_);
  mixer_ = mixer;
  for (;;) {
    busy_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return quit_ || request_; });
    if (quit_) break;
    Request request = std::move(*request_);
    request_.reset();
    busy_ = true;
    lock.unlock();
    if (mixer) {
      mixer->haltMusic();
      if (music != nullptr) mixer->freeMusic(music);
      music = nullptr;
      if (!request.path.empty() && request.count != 0) {
        music = mixer->loadMusic(request.path.c_str());
        if (music != nullptr) mixer->playMusic(music, request.count < 0 ? -1 : request.count);
      }
    }
    lock.lock();
  }
  lock.unlock();
  if (mixer) {
    mixer->haltMusic();
    if (music != nullptr) mixer->freeMusic(music);
    CloseDevice(*mixer);
  }
}

}  // namespace rh::audio
