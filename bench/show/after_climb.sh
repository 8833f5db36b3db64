#!/usr/bin/env bash
# after_climb.sh - the show's steady state against its floor, on a private 1920x1080 X server with
# a private PulseAudio null sink (paced like a sound card). The show plays a copy of the sample
# with the bench's background and music (make_assets.sh); once its heart is complete and its
# highlight runs, the CPU of the show, of the X server and of the sound server is taken over WIN
# s. The floor is flicker_floor, a minimal Xlib client showing the same background and changing
# one 100x100 picture every Flicker ms, beside mpg123 looping the same music into the same sink.
# The two run in turn, R times each (A B A B ...), and each pair gives its ratios.
# usage: bench/show/after_climb.sh BUILD_DIR [-r R] [-w WIN] [-s SETTLE]
# SETTLE is waited after the heart is complete (the check's timeline says when that is).
# Debian packages: those of ../lib.sh, and mpg123
set -euo pipefail
BUILD=$(cd "$1" && pwd)
shift
R=3 WIN=20 SETTLE=2
source "$(dirname "$0")/../lib.sh"
read_run_options "$@"
[ ${#REST[@]} -eq 0 ] || { echo "unexpected ${REST[0]} (see the header of $0)" >&2; exit 2; }
start_show_stage

show=$BENCH_WORK/show
bench_show "$show" bg1080
heart_ms=$("$BUILD/bin/roseheart-check" --json "$show" |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["timeline"]["heart_complete_ms"])')
flicker_ms=$(sed -n 's/^Flicker=\([0-9]*\).*/\1/p' "$show/Config.ini")
wait_s=$(awk -v h="$heart_ms" -v s="$SETTLE" 'BEGIN { printf "%.1f", h / 1000 + s }')


# one COMMAND...: starts it, waits for the heart, measures WIN s, ends it; prints its figures.
one() {
  local pid c0 c1 x0 x1 p0 p1 t0 t1
  "$@" >/dev/null 2>>"$BENCH_WORK/programs.err" &
  pid=$!
  sleep "$wait_s"
  c0=$(tree_ns "$pid"); x0=$(cpu_ns "$XVFB_PID"); p0=$(cpu_ns "$PULSE_PID"); t0=$(date +%s%N)
  sleep "$WIN"
  c1=$(tree_ns "$pid"); x1=$(cpu_ns "$XVFB_PID"); p1=$(cpu_ns "$PULSE_PID"); t1=$(date +%s%N)
  pkill -TERM -P "$pid" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v p=$((p1 - p0)) -v t=$((t1 - t0)) 'BEGIN {
    printf "cpu_ms_per_min=%.2f x_cpu_ms_per_min=%.2f sound_cpu_ms_per_min=%.2f\n",
      c / t * 60e3, x / t * 60e3, p / t * 60e3 }'
  sleep 0.5
}

floor="'$BUILD/bench/show/flicker_floor' '$show/1111.jpg' '$show/MGH_Default.bmp' \
  '$show/MGH_Focus.bmp' $flicker_ms & mpg123 -q -o pulse --loop -1 '$show/Music_BG.mp3' & wait"
echo "##### after the climb (heart complete at $heart_ms ms, Flicker $flicker_ms ms):"
echo "##### A = roseheart, B = flicker_floor + mpg123; $R pairs, ${WIN} s each after ${wait_s} s"
for _ in $(seq "$R"); do
  a=$(one "$BUILD/bin/roseheart" "$show")
  b=$(one sh -c "$floor")
  pair show floor "$a" "$b"
done | summarize
[ -s "$BENCH_WORK/programs.err" ] && sort "$BENCH_WORK/programs.err" | uniq -c | head -5
exit 0
