#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/mp3/sound_output.h"
#include "platform/audio/music.h"

namespace rh::audio {

// Plays MP3 music: libmpg123 decodes it and a SoundOutput plays it. Everything, from loading
// the libraries and opening the device to decoding, happens on a thread of the player's own,
// started by the first Play, so that none of it holds up the window that the caller is about to
// show. Without a device, or with a file that does not decode, nothing plays and nothing is
// printed.
class Mp3MusicPlayer final : public MusicPlayer {
 public:
  // Opens the device for one piece of music; null when there is none.
  using OutputOpener = std::function<std::unique_ptr<SoundOutput>()>;

  explicit Mp3MusicPlayer(OutputOpener openOutput = OpenSoundOutput);
  // Stops the music. Waits for the audio thread only for a while: a device that takes no more
  // samples must not keep the program from ending.
  ~Mp3MusicPlayer() override;
  Mp3MusicPlayer(const Mp3MusicPlayer&) = delete;
  Mp3MusicPlayer& operator=(const Mp3MusicPlayer&) = delete;

  void Play(const std::string& path, int count) override;
  void Stop() override;

  // True while music is playing: a request has been carried out and the music has not ended.
  // Waits for requests that are still on their way to the audio thread.
  bool Playing();

 private:
  struct Shared;
  struct Request;
  void Send(Request request);
  static void Run(std::shared_ptr<Shared> shared);

  std::shared_ptr<Shared> shared_;  // the audio thread holds it too, and may outlive the player
  std::thread thread_;              // started by the first Play
};

}  // namespace rh::audio
