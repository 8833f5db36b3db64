#!/usr/bin/env bash
# measure.sh - the show's music player against mpg123, both looping the same MP3 into one private
# PulseAudio null sink (paced like a sound card), with the helpers of ../lib.sh; the MP3 is the
# bench's own (make_assets.sh) unless one is given.
# The two play in turn, R times each (A B A B ...): after SETTLE s, the CPU of the player and of
# the sound server over WIN s, as ms of CPU per minute, and the player's resident memory; then the
# A/B ratio of each pair; and how long each takes to end once it is sent SIGTERM.
# usage: bench/audio/measure.sh BUILD_DIR [-r R] [-w WIN] [-s SETTLE] [MP3]
# example: bench/audio/measure.sh build-perf -r 5 -w 20
set -euo pipefail
BUILD=$(cd "$1" && pwd)
shift
R=5 WIN=20 SETTLE=3
source "$(dirname "$0")/../lib.sh"
read_run_options "$@"
set -- "${REST[@]}"
ASSETS=${ASSETS:-/tmp/roseheart-bench-assets}
[ $# -gt 0 ] || make_assets "$ASSETS"
MP3=$(readlink -f "${1:-$ASSETS/tones60.mp3}")
start_pulse

# one NAME COMMAND...: plays, measures one window, stops; prints one line of figures.
one() {
  local name=$1 pid c0 c1 p0 p1 t0 t1 rss k0 k1
  shift
  "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$SETTLE"
  c0=$(cpu_ns "$pid"); p0=$(cpu_ns "$PULSE_PID"); t0=$(date +%s%N)
  sleep "$WIN"
  c1=$(cpu_ns "$pid"); p1=$(cpu_ns "$PULSE_PID"); t1=$(date +%s%N)
  rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
  k0=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  k1=$(date +%s%N)
  awk -v n="$name" -v c=$((c1 - c0)) -v p=$((p1 - p0)) -v t=$((t1 - t0)) -v rss="$rss" \
    -v k=$((k1 - k0)) 'BEGIN {
    printf "%s_cpu_ms_per_min=%.2f %s_server_cpu_ms_per_min=%.2f %s_rss_kb=%d %s_end_ms=%.1f\n",
      n, c / 1e6 * 60e9 / t, n, p / 1e6 * 60e9 / t, n, rss, n, k / 1e6 }'
}

echo "# $MP3 into a private PulseAudio null sink; $R pairs, ${WIN} s windows after ${SETTLE} s"
for _ in $(seq 1 "$R"); do
  a=$(one player "$BUILD/bench/audio/music_play_probe" "$MP3")
  b=$(one mpg123 mpg123 -q -o pulse --loop -1 "$MP3")
  echo "$a $b" | awk '{
    for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    mine = v["player_cpu_ms_per_min"]; theirs = v["mpg123_cpu_ms_per_min"]
    mineAll = mine + v["player_server_cpu_ms_per_min"]
    theirsAll = theirs + v["mpg123_server_cpu_ms_per_min"]
    printf "%s ratio_cpu=%.3f ratio_with_server=%.3f\n", $0, mine / theirs, mineAll / theirsAll }'
done | tee /dev/stderr | summarize
