#include "platform/audio/sdl/sdl_music_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace rh::audio {
namespace {

// A 0.4 s tone, 32 kbit/s, made for these tests with sox and lame.
const std::string kTone = ROSEHEART_SOURCE_DIR "/tests/audio/sdl/tone.mp3";

// SDL's dummy audio driver takes samples at the real rate without a sound card.
class SdlMusicPlayerTest : public testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  // Playing() after the music had `ms` milliseconds to end.
  static bool PlayingAfter(SdlMusicPlayer& player, int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return player.Playing();
  }
};

TEST_F(SdlMusicPlayerTest, LoopsWithoutEndUntilStopped) {
  SdlMusicPlayer player;
  player.Play(kTone, -1);
  EXPECT_TRUE(player.Playing());
  EXPECT_TRUE(PlayingAfter(player, 1000)) << "a 0.4 s tone played -1 times keeps playing";
  player.Stop();
  EXPECT_FALSE(player.Playing());
}

TEST_F(SdlMusicPlayerTest, PlaysTheGivenNumberOfTimes) {
  SdlMusicPlayer player;
  player.Play(kTone, 2);
  EXPECT_TRUE(PlayingAfter(player, 500)) << "the second time through";
  EXPECT_FALSE(PlayingAfter(player, 1500));
}

TEST_F(SdlMusicPlayerTest, MissingOrUndecodableFileStopsEarlierMusicAndPlaysNothing) {
  std::string notMusic = testing::TempDir() + "not_music.mp3";
  std::ofstream(notMusic) << "this is text, not MPEG audio";
  for (const std::string& path : {std::string("/nonexistent/Music_BG.mp3"), notMusic}) {
    SdlMusicPlayer player;
    player.Play(kTone, -1);
    ASSERT_TRUE(player.Playing());
    testing::internal::CaptureStderr();
    player.Play(path, -1);
    EXPECT_FALSE(player.Playing()) << path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << path;
  }
}

TEST_F(SdlMusicPlayerTest, NoAudioDeviceIsSilent) {
  // ALSA without a card to open writes its complaints to standard error unless silenced.
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CARD", "rh_no_such_card", 1);
  testing::internal::CaptureStderr();
  {
    SdlMusicPlayer player;
    player.Play(kTone, -1);
    EXPECT_FALSE(player.Playing());
    player.Stop();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("ALSA_CARD");
}

TEST_F(SdlMusicPlayerTest, StopBeforeAnyPlayAndDestructionWhilePlayingAreHarmless) {
  SdlMusicPlayer idle;
  idle.Stop();
  EXPECT_FALSE(idle.Playing());
  SdlMusicPlayer playing;
  playing.Play(kTone, -1);
}

}  // namespace
}  // namespace rh::audio
