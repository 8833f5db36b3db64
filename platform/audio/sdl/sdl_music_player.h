#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/music.h"
#include "platform/audio/sdl/mixer_library.h"

namespace rh::audio {

// Plays music through SDL2_mixer. The audio device is opened by the first Play, on a thread of
// the player's own, so that opening it (which can take a sound server long) never holds up the
// window that the caller is about to show. Without a device, or with a file that does not
// decode, nothing plays and nothing is printed.
class SdlMusicPlayer final : public MusicPlayer {
 public:
  SdlMusicPlayer() = default;
  ~SdlMusicPlayer() override;
  SdlMusicPlayer(const SdlMusicPlayer&) = delete;
  SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

  void Play(const std::string& path, int count) override;
  void Stop() override;

  // True while music is audible: a request has been carried out and the music has not ended.
  // Waits for requests that are still on their way to the audio thread.
  bool Playing();

 private:
  struct Request {
    std::string path;  // empty: stop
    int count = 0;
  };
  void Send(Request request);
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Request> request_;  // the latest request the audio thread has not taken yet
  bool busy_ = false;  // the audio thread is opening the device or carrying out a request
  std::optional<MixerLibrary> mixer_;  // set once the audio device is open
  bool quit_ = false;
  std::thread thread_;  // started by the first request
};

}  // namespace rh::audio
