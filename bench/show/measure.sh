#!/usr/bin/env bash
# measure.sh - the show against what a person could use instead: feh showing the background
# full-screen, with mpg123 looping the music. All run on a private 1920x1080 X server with a
# private PulseAudio null sink (paced like a sound card), in turn, R times each (A B A B ...):
#   1. the first full frame (first_frame_waiter): the show's background stretched to the screen,
#      feh's fitted with its aspect ratio kept; 6 of 9 screen blocks must match, since the show's
#      subtitle and roses may cover some;
#   2. the steady state: after SETTLE s, the CPU of the program (with feh: of feh and mpg123), of
#      the X server and of the sound server over WIN s, in ms per minute, and the memory;
#   3. the A/B ratio of each pair;
# first with a 1920x1080 background, then with a 4000x3000 one. Then 500 one-pixel moves of a
# full-screen colour-keyed window (bench_keyed_moves), and the same moves of the sample subtitle's
# shape by a minimal Xlib client, the floor.
# The show plays a copy of the sample with the bench's background and music (make_assets.sh).
# usage: bench/show/measure.sh BUILD_DIR [-r R] [-w WIN] [-s SETTLE]
# example: bench/show/measure.sh build -r 5 > /tmp/show-figures.txt
# Debian packages: those of ../lib.sh, and feh mpg123
set -euo pipefail
BUILD=$(cd "$1" && pwd)
shift
R=5 WIN=10 SETTLE=3
source "$(dirname "$0")/../lib.sh"
read_run_options "$@"
[ ${#REST[@]} -eq 0 ] || { echo "unexpected ${REST[0]} (see the header of $0)" >&2; exit 2; }
start_show_stage
waiter=$BUILD/bench/show/first_frame_waiter

# tree_kb PID FIELD: a field of /proc/PID/status (VmRSS, VmHWM) summed over PID and its children.
tree_kb() {
  local total child
  total=$(awk -v f="$2:" '$1 == f { print $2 }' /proc/"$1"/status 2>/dev/null || echo 0)
  for child in $(pgrep -P "$1" || true); do total=$((total + $(tree_kb "$child" "$2"))); done
  echo "$total"
}

# one REFERENCE COMMAND...: one run; prints its figures as key=value pairs.
one() {
  local reference=$1 line pid c0 c1 x0 x1 p0 p1 t0 t1
  shift
  # Into a file: the program goes on running with the waiter's output, and a pipe would wait for
  # it to end.
  "$waiter" -k 6 "$reference" "$@" >"$BENCH_WORK/waiter.out" 2>>"$BENCH_WORK/programs.err" || true
  line=$(cat "$BENCH_WORK/waiter.out")
  pid=$(sed -n 's/^pid=\([0-9]*\).*/\1/p' <<<"$line")
  sleep "$SETTLE"
  c0=$(tree_ns "$pid"); x0=$(cpu_ns "$XVFB_PID"); p0=$(cpu_ns "$PULSE_PID"); t0=$(date +%s%N)
  sleep "$WIN"
  c1=$(tree_ns "$pid"); x1=$(cpu_ns "$XVFB_PID"); p1=$(cpu_ns "$PULSE_PID"); t1=$(date +%s%N)
  echo "${line#pid=* } $(awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v p=$((p1 - p0)) \
    -v t=$((t1 - t0)) -v rss="$(tree_kb "$pid" VmRSS)" -v hwm="$(tree_kb "$pid" VmHWM)" 'BEGIN {
    printf "cpu_ms_per_min=%.2f x_cpu_ms_per_min=%.2f sound_cpu_ms_per_min=%.2f rss_kb=%d hwm_kb=%d",
      c / t * 60e3, x / t * 60e3, p / t * 60e3, rss, hwm }')"
  pkill -TERM -P "$pid" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  sleep 0.5  # the screen goes back to black before the next run
}

for background in bg1080 big4000; do
  show=$BENCH_WORK/show-$background
  bench_show "$show" "$background"
  convert "$show/1111.jpg" -resize '1920x1080!' "$BENCH_WORK/stretched.ppm"
  convert "$show/1111.jpg" -resize 1920x1080 -background black -gravity center \
    -extent 1920x1080 "$BENCH_WORK/fitted.ppm"
  feh_and_mpg123="feh -F -Z '$show/1111.jpg' & mpg123 -q -o pulse --loop -1 '$show/Music_BG.mp3' & wait"
  echo "##### $background: A = roseheart, B = feh + mpg123; $R pairs, ${WIN} s after ${SETTLE} s"
  for _ in $(seq "$R"); do
    a=$(one "$BENCH_WORK/stretched.ppm" "$BUILD/bin/roseheart" "$show")
    b=$(one "$BENCH_WORK/fitted.ppm" sh -c "$feh_and_mpg123")
    pair show feh "$a" "$b"
  done | summarize
done
[ -s "$BENCH_WORK/programs.err" ] && sort "$BENCH_WORK/programs.err" | uniq -c | head -5

echo "##### 500 one-pixel moves of a full-screen colour-keyed window, and the floor"
"$BUILD/bench/backend/bench_keyed_moves" --benchmark_repetitions=9 \
  --benchmark_report_aggregates_only=false
