#include "platform/audio/mp3/mp3_music_player.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/audio/mp3/mp3_decoder.h"

namespace rh::audio {

struct Mp3MusicPlayer::Request {
  std::string path;  // empty: stop
  int count = 0;
};

struct Mp3MusicPlayer::Shared {
  explicit Shared(OutputOpener opener) : openOutput(std::move(opener)) {}

  const OutputOpener openOutput;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Request> request;  // the latest request the audio thread has not taken yet
  bool busy = false;               // the audio thread is carrying out a request
  bool playing = false;
  bool quit = false;
  bool ended = false;  // the audio thread has let go of the device and will end
};

namespace {

// How much is decoded and written at a time: 4096 frames, 93 ms. A write waits until the device
// has room, so this is about how long a request waits for the audio thread to notice it.
constexpr std::size_t kChunkSamples = 4096 * SoundOutput::kChannels;

// How long the destructor waits for the audio thread to let go of the device. A healthy device
// takes a chunk in well under a second; one that takes nothing (a stalled sound server) would
// hold a write, and the program's end with it, for ever. Then the thread is left to end with
// the process, holding only what it shares with nobody else.
constexpr auto kEndWait = std::chrono::seconds(2);

}  // namespace

Mp3MusicPlayer::Mp3MusicPlayer(OutputOpener openOutput)
    : shared_(std::make_shared<Shared>(std::move(openOutput))) {}

Mp3MusicPlayer::~Mp3MusicPlayer() {
  if (!thread_.joinable()) return;
  bool ended = false;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->quit = true;
    shared_->changed.notify_all();
    ended = shared_->changed.wait_for(lock, kEndWait, [this] { return shared_->ended; });
  }
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void Mp3MusicPlayer::Play(const std::string& path, int count) {
  Send({path, count});
}

void Mp3MusicPlayer::Stop() {
  Send({});
}

bool Mp3MusicPlayer::Playing() {
  std::unique_lock lock(shared_->mutex);
  shared_->changed.wait(lock, [this] { return !shared_->request && !shared_->busy; });
  return shared_->playing;
}

void Mp3MusicPlayer::Send(Request request) {
  std::lock_guard lock(shared_->mutex);
  if (!thread_.joinable()) {
    // Nothing plays yet, so stopping needs no thread.
    if (request.path.empty()) return;
    try {
      shared_->busy = true;
      thread_ = std::thread(&Mp3MusicPlayer::Run, shared_);
    } catch (const std::system_error&) {
      shared_->busy = false;
      return;
    }
  }
  shared_->request = std::move(request);
  shared_->changed.notify_all();
}

void Mp3MusicPlayer::Run(std::shared_ptr<Shared> shared) {
  std::unique_ptr<Mp3Decoder> decoder;  // null: nothing to play
  // Kept after the music has ended, until the next request, so that its end is heard.
  std::unique_ptr<SoundOutput> output;
  int playsLeft = 0;   // after the current one; negative: without end
  bool heard = false;  // the current play has given samples
  std::vector<std::int16_t> chunk(kChunkSamples);
  std::unique_lock lock(shared->mutex);
  for (;;) {
    if (!decoder) {
      shared->playing = false;
      shared->busy = false;
      shared->changed.notify_all();
      shared->changed.wait(lock, [&] { return shared->quit || shared->request; });
    }
    if (shared->quit) break;
    if (shared->request) {
      const Request request = std::move(*shared->request);
      shared->request.reset();
      shared->busy = true;
      lock.unlock();
      // What was playing stops at once, not after the device's buffer.
      if (output) output->Discard();
      output.reset();
      decoder.reset();
      if (!request.path.empty() && request.count != 0) {
        sys::Result<std::unique_ptr<Mp3Decoder>> opened = Mp3Decoder::Open(request.path);
        if (opened) output = shared->openOutput();
        if (output) decoder = std::move(opened).Value();
      }
      playsLeft = request.count < 0 ? -1 : request.count - 1;
      heard = false;
      lock.lock();
      shared->playing = decoder != nullptr;
      shared->busy = false;
      shared->changed.notify_all();
      continue;
    }
    lock.unlock();
    const std::size_t samples = decoder->Read(chunk);
    if (samples > 0) {
      heard = true;
      if (!output->Write({chunk.data(), samples})) {
        output.reset();
        decoder.reset();
      }
    } else if (playsLeft != 0 && heard && decoder->Rewind()) {
      // A play that gave no sound at all ends the music rather than loop on nothing.
      if (playsLeft > 0) --playsLeft;
      heard = false;
    } else {
      decoder.reset();
    }
    lock.lock();
  }
  lock.unlock();
  output.reset();
  decoder.reset();
  lock.lock();
  shared->ended = true;
  shared->changed.notify_all();
}

}  // namespace rh::audio
