#include "platform/audio/mp3/mp3_music_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/mp3/alsa_output.h"
#include "platform/audio/mp3/mp3_decoder.h"
#include "platform/audio/mp3/music_probe.h"

namespace rh::audio {
namespace {

// Tones made for these tests with sox and lame: 0.4 s at 32 kbit/s, and 0.2 s as Ogg Vorbis.
const std::string kTone = ROSEHEART_SOURCE_DIR "/tests/audio/mp3/tone.mp3";
const std::string kOggTone = ROSEHEART_SOURCE_DIR "/tests/audio/mp3/tone.ogg";

// Long enough for anything that does happen; reached only by a test that fails.
constexpr auto kPatience = std::chrono::seconds(30);

// A sound device that takes every sample at once, unless it is told to hold writes, and keeps
// count. It lives as long as the last output on it, which may be the player's audio thread's.
struct FakeDevice {
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t samples = 0;  // written to it in all
  int opened = 0;
  int closed = 0;
  int discards = 0;
  bool holdWrites = false;
  bool writeHeld = false;  // a write is waiting for holdWrites to end

  // Waits until `done` holds; false if it never does.
  bool WaitUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, done);
  }
  void HoldWrites(bool hold) {
    std::lock_guard lock(mutex);
    holdWrites = hold;
    changed.notify_all();
  }
};

class FakeOutput final : public SoundOutput {
 public:
  explicit FakeOutput(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {
    std::lock_guard lock(device_->mutex);
    ++device_->opened;
  }
  ~FakeOutput() override {
    std::lock_guard lock(device_->mutex);
    ++device_->closed;
    device_->changed.notify_all();
  }
  bool Write(std::span<const std::int16_t> samples) override {
    std::unique_lock lock(device_->mutex);
    device_->writeHeld = device_->holdWrites;
    device_->changed.notify_all();
    device_->changed.wait(lock, [this] { return !device_->holdWrites; });
    device_->writeHeld = false;
    device_->samples += samples.size();
    device_->changed.notify_all();
    return true;
  }
  void Discard() override {
    std::lock_guard lock(device_->mutex);
    ++device_->discards;
  }

 private:
  std::shared_ptr<FakeDevice> device_;
};

Mp3MusicPlayer::OutputOpener OpenOn(const std::shared_ptr<FakeDevice>& device) {
  return [device] { return std::make_unique<FakeOutput>(device); };
}

// The samples of one play of `path`, as the decoder gives them.
std::size_t SamplesOf(const std::string& path) {
  sys::Result<std::unique_ptr<Mp3Decoder>> decoder = Mp3Decoder::Open(path);
  if (!decoder) return 0;
  std::vector<std::int16_t> chunk(8192);
  std::size_t total = 0;
  while (std::size_t read = decoder.Value()->Read(chunk)) total += read;
  return total;
}

// Playing() once the music has ended, or after kPatience if it does not.
bool PlayingWhenEnded(Mp3MusicPlayer& player) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (player.Playing() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return player.Playing();
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// 0.1 s of a 16-bit mono 8 kHz square wave in a RIFF WAVE file.
std::string WaveFile() {
  std::string samples;
  for (int i = 0; i < 800; ++i) samples += (i / 10) % 2 ? std::string("\x00\x40", 2) : "\x00\xc0";
  auto le32 = [](std::uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  return "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) +
         std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
         std::string("\x02\x00\x10\x00", 4) + "data" + le32(samples.size()) + samples;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(Mp3MusicPlayerTest, LoopsWithoutEndUntilStopped) {
  const std::size_t onePlay = SamplesOf(kTone);
  ASSERT_GT(onePlay, 0u);
  auto device = std::make_shared<FakeDevice>();
  Mp3MusicPlayer player(OpenOn(device));
  player.Play(kTone, -1);
  EXPECT_TRUE(player.Playing());
  EXPECT_TRUE(device->WaitUntil([&] { return device->samples > 5 * onePlay; }));
  EXPECT_TRUE(player.Playing()) << "a 0.4 s tone played -1 times keeps playing";
  player.Stop();
  EXPECT_FALSE(player.Playing());
  std::lock_guard lock(device->mutex);
  EXPECT_EQ(device->discards, 1) << "a stop is heard at once, not after the device's buffer";
  EXPECT_EQ(device->closed, device->opened);
}

TEST(Mp3MusicPlayerTest, PlaysTheGivenNumberOfTimes) {
  const std::size_t onePlay = SamplesOf(kTone);
  auto device = std::make_shared<FakeDevice>();
  Mp3MusicPlayer player(OpenOn(device));
  player.Play(kTone, 2);
  EXPECT_FALSE(PlayingWhenEnded(player));
  std::lock_guard lock(device->mutex);
  EXPECT_EQ(device->samples, 2 * onePlay);
  EXPECT_EQ(device->discards, 0) << "the end of the music is heard";
}

TEST(Mp3MusicPlayerTest, MissingOrUndecodableFileStopsEarlierMusicAndPlaysNothing) {
  // Sound in other formats does not play under the name of an MP3 file.
  const std::string files[] = {
      "/nonexistent/Music_BG.mp3",       WriteFile("text.mp3", "this is text, not MPEG audio"),
      WriteFile("wave.mp3", WaveFile()), WriteFile("ogg.mp3", ReadWhole(kOggTone)),
      WriteFile("empty.mp3", ""),
  };
  for (const std::string& path : files) {
    auto device = std::make_shared<FakeDevice>();
    Mp3MusicPlayer player(OpenOn(device));
    player.Play(kTone, -1);
    ASSERT_TRUE(player.Playing());
    testing::internal::CaptureStderr();
    player.Play(path, -1);
    EXPECT_FALSE(player.Playing()) << path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
    std::lock_guard lock(device->mutex);
    EXPECT_EQ(device->discards, 1) << path;
  }
}

// The check's word on a file is the player's, down to the length of what the player plays.
TEST(Mp3MusicPlayerTest, TheProbeSaysWhatThePlayerDoes) {
  const struct {
    std::string path;
    bool plays;
  } cases[] = {
      {kTone, true},
      // 0.3 s of mono at 22.05 kHz: resampled to 44.1 kHz and doubled to stereo.
      {ROSEHEART_SOURCE_DIR "/tests/audio/mp3/mono22k.mp3", true},
      {WriteFile("probe-wave.mp3", WaveFile()), false},
      {WriteFile("probe-ogg.mp3", ReadWhole(kOggTone)), false},
      {"/nonexistent/Music_BG.mp3", false},
  };
  for (const auto& c : cases) {
    auto device = std::make_shared<FakeDevice>();
    // Held, so that the music cannot have ended before it is asked whether it plays.
    device->HoldWrites(true);
    Mp3MusicPlayer player(OpenOn(device));
    player.Play(c.path, 1);
    EXPECT_EQ(player.Playing(), c.plays) << c.path;
    device->HoldWrites(false);
    EXPECT_FALSE(PlayingWhenEnded(player));
    const sys::Result<MusicFacts> facts = ProbeMusic(c.path);
    EXPECT_EQ(facts.Ok(), c.plays) << c.path;
    if (!facts) {
      EXPECT_NE(facts.Failure().message, "") << c.path;
      continue;
    }
    EXPECT_EQ(facts.Value().format, "MP3");
    std::lock_guard lock(device->mutex);
    const double playedSeconds =
        static_cast<double>(device->samples) / (SoundOutput::kChannels * SoundOutput::kRate);
    EXPECT_GT(playedSeconds, 0.3) << c.path;
    EXPECT_DOUBLE_EQ(facts.Value().seconds, playedSeconds) << c.path;
  }
}

TEST(Mp3MusicPlayerTest, NoAudioDeviceIsSilent) {
  // No sound server answers, and ALSA, without a card to open, writes its complaints to
  // standard error unless silenced.
  setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  setenv("ALSA_CARD", "rh_no_such_card", 1);
  testing::internal::CaptureStderr();
  {
    Mp3MusicPlayer player;
    player.Play(kTone, -1);
    EXPECT_FALSE(player.Playing());
    player.Stop();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("ALSA_CARD");
  unsetenv("PULSE_SERVER");
}

// ALSA's null device takes samples like a card and plays them nowhere.
TEST(Mp3MusicPlayerTest, PlaysThroughAlsa) {
  testing::internal::CaptureStderr();
  {
    Mp3MusicPlayer player([] { return OpenAlsaOutput("null"); });
    player.Play(kTone, -1);
    EXPECT_TRUE(player.Playing());
    player.Stop();
    EXPECT_FALSE(player.Playing());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Mp3MusicPlayerTest, StopBeforeAnyPlayAndDestructionWhilePlayingAreHarmless) {
  auto device = std::make_shared<FakeDevice>();
  Mp3MusicPlayer idle(OpenOn(device));
  idle.Stop();
  EXPECT_FALSE(idle.Playing());
  {
    Mp3MusicPlayer playing(OpenOn(device));
    playing.Play(kTone, -1);
  }
  std::lock_guard lock(device->mutex);
  EXPECT_EQ(device->closed, device->opened);
}

// A device that takes no more samples (a stalled sound server) holds the audio thread in a
// write. Neither a stop nor the end of the program waits for it.
TEST(Mp3MusicPlayerTest, ADeviceThatTakesNothingHoldsUpNeitherStopNorTheEnd) {
  auto device = std::make_shared<FakeDevice>();
  device->HoldWrites(true);
  {
    Mp3MusicPlayer player(OpenOn(device));
    player.Play(kTone, -1);
    ASSERT_TRUE(device->WaitUntil([&] { return device->writeHeld; }));
    player.Stop();
  }
  // The audio thread, left to itself, lets go of the device once the write returns.
  device->HoldWrites(false);
  EXPECT_TRUE(device->WaitUntil([&] { return device->opened == 1 && device->closed == 1; }));
}

}  // namespace
}  // namespace rh::audio
