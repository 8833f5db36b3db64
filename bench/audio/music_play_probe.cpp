// Plays one music file in an endless loop through the show's music player until it is sent
// SIGINT or SIGTERM: the player alone, to measure against other players into the same sound
// server (measure.sh).
#include <csignal>
#include <cstdio>

#include "platform/audio/mp3/mp3_music_player.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MUSIC_FILE\n", argv[0]);
    return 2;
  }
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  // Blocked before the player's threads start, so that they inherit the mask and the signal
  // waits for sigwait here.
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  rh::audio::Mp3MusicPlayer player;
  player.Play(argv[1], -1);
  int signal = 0;
  sigwait(&ending, &signal);
  return 0;
}
